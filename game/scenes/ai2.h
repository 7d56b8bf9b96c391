#pragma once
// An empty marker component that scenes place on some agents; it has no settings and does nothing.

#include "platform/core/behaviour.h"

namespace game {

class Ai2 : public platform::Behaviour {};

}  // namespace game
