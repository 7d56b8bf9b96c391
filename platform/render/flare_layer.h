#pragma once
// Marks a camera as drawing lens flares. Headless: a marker only.

#include "platform/core/behaviour.h"

namespace platform {

class FlareLayer : public Behaviour {};

}  // namespace platform
