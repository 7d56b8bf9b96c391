#include "agents/sense/attacker_info.h"

// A data component: launchers fill it, impact and melee damage read `attacker`.
