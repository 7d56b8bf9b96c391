#pragma once
// Animator state machine driven by parameters its controller declares.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"

namespace platform {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

class Animator : public Behaviour {
 public:
  // Declares a parameter (the controller's job in an editor; scenes and tests call it).
  void AddParameter(std::string name, AnimatorControllerParameterType type);
  bool HasParameter(std::string_view name) const;
  // An unknown parameter logs a warning and changes nothing.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  void Play(std::string_view state);
  void CrossFade(std::string_view state, float normalizedDuration);
  const std::string& currentState() const { return currentState_; }

  float speed = 1.0f;
  bool applyRootMotion = false;

 private:
  std::string currentState_;
};

}  // namespace platform
