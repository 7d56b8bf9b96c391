#pragma once
// Animator state machine driven by parameters its controller declares.
//
// Headless: states have a length and nothing else; Play switches at once, CrossFade switches when its
// transition (a fraction of the target state's length) has run out. Each frame, before LateUpdate,
// an enabled animator puts the bones it drives back to their animated pose, so offsets that scripts
// add in LateUpdate are applied to a fresh pose every frame instead of piling up.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/math.h"

namespace platform {

class Transform;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

class Animator : public Behaviour {
 public:
  // Declares a parameter (the controller's job in an editor; scenes and tests call it).
  void AddParameter(std::string name, AnimatorControllerParameterType type);
  bool HasParameter(std::string_view name) const;
  // An unknown parameter, or one of another type, logs a warning and changes nothing.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  // Also sets a trigger.
  void SetBool(std::string_view name, bool value);
  // Stays set until ResetTrigger (no transition of this headless controller consumes it).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // An unknown parameter warns and reads as 0 / false.
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  // Declares a state and the length of its clip in seconds. While no state is declared, any state
  // name is accepted; once some are, an unknown name warns and changes nothing.
  void AddState(std::string name, float length = 1.0f);
  bool HasState(std::string_view name) const;
  void Play(std::string_view state);
  // Transition over normalizedDuration times the target state's length; 0 or less switches at once.
  void CrossFade(std::string_view state, float normalizedDuration);
  const std::string& currentState() const { return currentState_; }
  // The state a cross-fade in flight leads to ("" when none).
  const std::string& nextState() const { return nextState_; }
  bool IsInTransition() const { return !nextState_.empty(); }
  bool IsInState(std::string_view state) const { return currentState_ == state; }
  // Time in the current state as a multiple of its length.
  float normalizedTime() const;

  // Every Play and CrossFade asked for, oldest first (the last kHistory), for tests.
  struct StateRequest {
    std::string state;
    float normalizedDuration = 0.0f;  // 0 for Play
    bool crossFade = false;
    int frame = 0;
  };
  static constexpr size_t kHistory = 64;
  const std::vector<StateRequest>& requests() const { return requests_; }

  // Drives a bone: its local pose now becomes the pose it is put back to each frame.
  void AddBone(Transform& bone);
  // Drives every transform below this animator's object.
  void AddBonesInChildren();
  // Changes the animated pose of a driven bone.
  void SetBonePose(Transform& bone, const Vector3& localPosition, const Quaternion& localRotation);
  int boneCount() const { return static_cast<int>(bones_.size()); }

  float speed = 1.0f;
  bool applyRootMotion = false;

  void OnEnable() override;
  void OnDisable() override;
  // Engine: one frame of animation (the animation subsystem calls it before LateUpdate).
  void Animate(float dt);

 private:
  struct Parameter {
    std::string name;
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Bone {
    Ref<Transform> transform;
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  Parameter* Find(std::string_view name, AnimatorControllerParameterType type, bool boolOrTrigger);
  const Parameter* FindConst(std::string_view name, AnimatorControllerParameterType type, bool boolOrTrigger) const;
  float LengthOf(std::string_view state) const;
  bool AcceptState(std::string_view state) const;
  void Record(std::string_view state, float duration, bool crossFade);

  std::vector<Parameter> parameters_;
  std::unordered_map<std::string, float> states_;  // name -> length in seconds
  std::string currentState_;
  std::string nextState_;
  float stateTime_ = 0.0f;
  float transitionTime_ = 0.0f;
  float transitionLength_ = 0.0f;
  std::vector<StateRequest> requests_;
  std::vector<Bone> bones_;
};

}  // namespace platform
