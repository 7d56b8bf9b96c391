/*
 * Keeps a shared list of enabled animators and advances each once per frame through an engine
 * subsystem. Scripts set parameters and ask for states between those steps; requests pass a name
 * check, are logged, and then change the current state or start a transition that the frame step
 * finishes. The same step writes the stored pose of every driven bone. Parameters are only stored
 * and read back: no state change here depends on them.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {

namespace {

const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "Float";
    case AnimatorControllerParameterType::Int: return "Int";
    case AnimatorControllerParameterType::Bool: return "Bool";
    case AnimatorControllerParameterType::Trigger: return "Trigger";
  }
  return "?";
}

// The enabled animators on active objects, in the order they were enabled.
class AnimationSubsystem : public Subsystem {
 public:
  // Walks by index and rereads the size, so an animator enabled during the walk may grow the list
  // without breaking the loop. Empty entries are swept only afterwards, so no animator is skipped
  // by a shift.
  void Animate(float dt) override {
    for (size_t i = 0; i < live.size(); ++i)
      if (Animator* a = live[i].get(); a && a->isActiveAndEnabled()) a->Animate(dt);
    std::erase_if(live, [](const Ref<Animator>& r) { return !r; });
  }
  void Reset() override { live.clear(); }
  std::vector<Ref<Animator>> live;
};

// Allocated once and never deleted, so the pointer given to the engine stays valid through the
// destruction of statics at exit.
AnimationSubsystem& System() {
  static AnimationSubsystem* s = new AnimationSubsystem();
  return *s;
}

// Registered when this file is linked in, before main, so that the engine's list of subsystems never
// grows while one of its hooks is running.
const bool kRegistered = [] {
  Engine::Get().AddSubsystem(&System());
  return true;
}();

}  // namespace

void Animator::OnEnable() {
  auto& live = System().live;
  if (std::find(live.begin(), live.end(), Ref<Animator>(this)) == live.end()) live.emplace_back(this);
}

// Empties the slot instead of erasing it, because this may run while Animate is walking the list.
// An animator enabled again gets a new slot at the end.
void Animator::OnDisable() {
  auto& live = System().live;
  for (auto& r : live)
    if (r == this) r.reset();
}

// Declaring a name again replaces the whole entry, so its type may change and its value goes back
// to 0 or false. Names therefore stay unique, which the lookup relies on.
void Animator::AddParameter(std::string name, AnimatorControllerParameterType type) {
  for (auto& p : parameters_) {
    if (p.name != name) continue;
    p = Parameter{std::move(name), type};
    return;
  }
  parameters_.push_back(Parameter{std::move(name), type});
}

bool Animator::HasParameter(std::string_view name) const {
  return std::any_of(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
}

// The first entry with the name decides: if its type does not fit, the search ends with a warning.
// With boolOrTrigger set, bools and triggers both fit.
const Animator::Parameter* Animator::FindConst(std::string_view name, AnimatorControllerParameterType type,
                                               bool boolOrTrigger) const {
  for (const auto& p : parameters_) {
    if (p.name != name) continue;
    const bool fits = p.type == type || (boolOrTrigger && (p.type == AnimatorControllerParameterType::Bool ||
                                                           p.type == AnimatorControllerParameterType::Trigger));
    if (fits) return &p;
    Debug::LogWarning("Animator: parameter '" + std::string(name) + "' is a " + TypeName(p.type) + ", not a " +
                      TypeName(type) + " (" + this->name() + ")");
    return nullptr;
  }
  Debug::LogWarning("Animator: parameter '" + std::string(name) + "' does not exist (" + this->name() + ")");
  return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorControllerParameterType type, bool boolOrTrigger) {
  // Casting const away is sound because this method is not const, so the parameters it reaches are
  // not const either.
  return const_cast<Parameter*>(FindConst(name, type, boolOrTrigger));
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(name, AnimatorControllerParameterType::Float, false)) p->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Find(name, AnimatorControllerParameterType::Int, false)) p->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(name, AnimatorControllerParameterType::Bool, true)) p->b = value;
}
// A trigger shares the field b with bools, so GetBool reads it and SetBool with false clears it
// just as ResetTrigger does.
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, AnimatorControllerParameterType::Trigger, false)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, AnimatorControllerParameterType::Trigger, false)) p->b = false;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = FindConst(name, AnimatorControllerParameterType::Float, false);
  return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = FindConst(name, AnimatorControllerParameterType::Int, false);
  return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindConst(name, AnimatorControllerParameterType::Bool, true);
  return p && p->b;
}

// A negative or NaN length fails the comparison and is stored as 0. Adding a known name overwrites
// its length.
void Animator::AddState(std::string name, float length) { states_[std::move(name)] = length > 0.0f ? length : 0.0f; }

bool Animator::HasState(std::string_view name) const { return states_.find(std::string(name)) != states_.end(); }

// An undeclared state counts as one second long, so without declared states a cross-fade's
// normalized duration is simply seconds.
float Animator::LengthOf(std::string_view state) const {
  auto it = states_.find(std::string(state));
  return it == states_.end() ? 1.0f : it->second;
}

bool Animator::AcceptState(std::string_view state) const {
  if (states_.empty() || HasState(state)) return true;
  Debug::LogWarning("Animator: state '" + std::string(state) + "' could not be found (" + name() + ")");
  return false;
}

// Callers record only after AcceptState has passed, so a refused name leaves no entry. At 64
// entries the oldest is dropped before the new one is added.
void Animator::Record(std::string_view state, float duration, bool crossFade) {
  if (requests_.size() == kHistory) requests_.erase(requests_.begin());
  requests_.push_back(StateRequest{std::string(state), duration, crossFade, Time::frameCount});
}

void Animator::Play(std::string_view state) {
  if (!AcceptState(state)) return;
  Record(state, 0.0f, false);
  currentState_.assign(state);
  // Clearing the target cancels a cross-fade in flight; otherwise Animate would later switch away
  // from the state just played.
  nextState_.clear();
  stateTime_ = 0.0f;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration) {
  if (!AcceptState(state)) return;
  Record(state, normalizedDuration, true);
  const float length = normalizedDuration * LengthOf(state);
  // Written as a negation so that a NaN length also switches at once; as a transition length it
  // would never be reached.
  if (!(length > 0.0f)) {
    currentState_.assign(state);
    nextState_.clear();
    stateTime_ = 0.0f;
    return;
  }
  // The current state stays current until the transition ends. A second cross-fade before then
  // replaces the target and restarts the clock, so the first target never becomes current.
  nextState_.assign(state);
  transitionTime_ = 0.0f;
  transitionLength_ = length;
}

// The value is not wrapped: 3 seconds in a 2-second state reads 1.5. A zero-length state reads 0,
// which avoids the division.
float Animator::normalizedTime() const {
  const float length = LengthOf(currentState_);
  return length > 0.0f ? stateTime_ / length : 0.0f;
}

void Animator::Animate(float dt) {
  const float step = dt * speed;
  stateTime_ += step;
  if (!nextState_.empty()) {
    transitionTime_ += step;
    // With a 2-second target and a duration of 0.25 the transition lasts 0.5 seconds; steps of 0.2
    // reach 0.6 on the third frame, and the new state starts at 0.6, not at 0.
    if (transitionTime_ >= transitionLength_) {
      currentState_.swap(nextState_);
      nextState_.clear();
      // The target state has been playing since the transition began.
      stateTime_ = transitionTime_;
    }
  }
  // Runs even when speed is 0, so a paused animator still resets its bones each frame.
  for (const Bone& b : bones_) {
    Transform* t = b.transform.get();
    if (!t) continue;
    t->SetLocalPosition(b.localPosition);
    t->SetLocalRotation(b.localRotation);
  }
}

void Animator::AddBone(Transform& bone) { SetBonePose(bone, bone.localPosition(), bone.localRotation()); }

void Animator::AddBonesInChildren() {
  // Children are pushed in reverse so that the first is popped first: parents come before their
  // children and siblings keep their order. The animator's own transform is left out.
  std::vector<Transform*> stack(transform().children().rbegin(), transform().children().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    AddBone(*t);
    stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
  }
}

// A bone not yet driven is added, so each transform has at most one entry and one pose.
void Animator::SetBonePose(Transform& bone, const Vector3& localPosition, const Quaternion& localRotation) {
  for (Bone& b : bones_) {
    if (b.transform.get() != &bone) continue;
    b.localPosition = localPosition;
    b.localRotation = localRotation;
    return;
  }
  bones_.push_back(Bone{Ref<Transform>(&bone), localPosition, localRotation});
}

}  // namespace platform
