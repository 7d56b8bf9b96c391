#pragma once
// Lets an agent react to objects it meets: a short ray straight ahead on a timer (forward detection)
// or a trigger sphere around it (radial detection). An accepted object is remembered as
// `lastHitObject`, effects play on the agent's effect builder, and named messages go to the agent's
// own object and to the object met, where authored scripts do the actual interaction.
//
// Cost: one ray cast every `updateInt` seconds (forward), or one rule scan per trigger contact (radial).

#include <string>
#include <vector>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

namespace vandrel {

class PerformanceCache;

class AgentInteract : public Base {
 public:
  enum class InteractMode { ForwardDetect = 0, RadialDetect = 1 };

  struct CustomFunctionRule {
    std::string tag;               // objects with exactly this tag
    std::string functionOnSelf;    // message to the agent's own object, with the object met
    std::string functionOnObject;  // message to the object met
    std::string effectToPlay;      // named effect of the agent's effect builder
  };

  InteractMode interactMode = InteractMode::ForwardDetect;
  platform::Ref<platform::Transform> forwardDetectPosition;  // ray origin; empty: eye point or own position
  float interactDist = 3.0f;                                 // ray length, and the radial sphere's radius; world units
  std::string sendMessageFunction;                           // to the own object for every accepted object, with it
  std::string sendMessageObject;                             // to the accepted object
  std::string effectName;                                    // played for every accepted object
  std::vector<CustomFunctionRule> customFunctionRules;       // not empty: only tags with a rule are accepted
  float updateInt = 1.0f;                                    // seconds between forward detections
  platform::Ref<platform::Transform> lastHitObject;          // the last accepted object

  void BindCalls(platform::CallTable& table) override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  // One forward detection ("UpdateForwardDetect").
  void UpdateForwardDetect();

 private:
  // A living agent whose brain runs (no brain: running; no health: living).
  bool CanInteract() const;
  void Accept(platform::GameObject& object);

  platform::Ref<PerformanceCache> performanceCache_;
};

}  // namespace vandrel
