#pragma once
// Marks a collider's object (a head, a weak spot) where a hit kills instead of damaging: damage
// sources that strike it look for the Health on the object or its ancestors and deal 9999.

#include "agents/core/base.h"

namespace vandrel {

class InstantKillHitArea : public Base {};

}  // namespace vandrel
