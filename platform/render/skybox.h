#pragma once
// The sky a camera clears to when its clear flags say so.

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace platform {

class Skybox : public Behaviour {
 public:
  std::shared_ptr<Material> material;  // may be empty: the scene's default sky
};

}  // namespace platform
