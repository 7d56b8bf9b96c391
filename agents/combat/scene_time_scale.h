#pragma once
// Sets the scene's time scale when it first runs (slow motion, fast-forward scenes).

#include "platform/core/behaviour.h"

namespace vandrel {

class SceneTimeScale : public platform::Behaviour {
 public:
  float gameTimeScale = 1.5f;

  void Start() override;
};

}  // namespace vandrel
