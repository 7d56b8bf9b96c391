#pragma once
// A component with an enabled switch and the engine's life cycle.
//
// Life cycle: Awake when it exists on an active object; OnEnable whenever it becomes enabled and
// active; Start once before its first FixedUpdate or Update while enabled; then FixedUpdate, Update,
// LateUpdate and OnGUI each frame while enabled and active; OnDisable; OnDestroy.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/message.h"
#include "platform/core/routine.h"

namespace platform {

class Collider;
struct Collision;
struct ScheduledCall;

class Behaviour : public Component {
 public:
  Behaviour() {
    ReserveCalls();
    CountStay(+1);
  }
  // Copies the authored switch only; life-cycle state starts afresh in the copy.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), passes_(other.passes_) {
    ReserveCalls();
    CountStay(+1);
  }
  ~Behaviour() override { CountStay(-1); }
  // How many behaviours alive have OnTriggerStay: none, and no stay needs telling anyone.
  static long long StayListeners() { return stayListeners_; }

  bool enabled() const { return enabled_; }
  // Runs OnEnable/OnDisable at once when the object is active.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Lower runs first; within one priority, creation order. Read once, when the component is added.
  virtual int ExecutionOrder() const { return 0; }

  // Methods reachable by name. Overrides call their base class's first.
  virtual void BindCalls(CallTable& table) { (void)table; }

  // Calls by name on scaled time. An unbound name logs an error and does nothing.
  void Invoke(std::string_view method, float delay);
  // A delay that is not finite or is negative is treated as none, and a rate that is not finite or
  // is below one fixed step is raised to one fixed step, each with a warning naming the call.
  void InvokeRepeating(std::string_view method, float firstDelay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;
  // Calls a bound method now; false when the name is not bound. A name already under way on this
  // object a few times over (a message that reaches its own sender) is dropped with one error line.
  bool CallByName(std::string_view method, const MessageArg& arg = {});

  // Starts a routine: it runs at once up to its first wait. Refused (error line) on an inactive object.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& c);
  void StopAllCoroutines();

  // Engine callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnWillRenderObject() {}
  // Editor guides; never called by a running game. Tests may call them with Gizmos recording.
  virtual void OnDrawGizmos() {}
  virtual void OnDrawGizmosSelected() {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // The frame passes a class implements, found when the component is added, so that the frame loop
  // visits a behaviour only in the passes it has.
  static constexpr uint8_t kFixedPass = 1, kUpdatePass = 2, kLatePass = 4, kGUIPass = 8;
  // Not a pass: the class has a trigger or collision callback, so contacts tell it.
  static constexpr uint8_t kContactCalls = 16;
  // Not a pass: the class has OnTriggerStay, which a crowd would otherwise be told of every step.
  static constexpr uint8_t kStayCalls = 32;
  // A callback a class hides (declared protected or private) counts as implemented.
  template <class T>
  static constexpr uint8_t PassesOf() {
    using Base = void (Behaviour::*)();
    constexpr bool fixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), Base>; };
    constexpr bool update = requires { requires std::is_same_v<decltype(&T::Update), Base>; };
    constexpr bool late = requires { requires std::is_same_v<decltype(&T::LateUpdate), Base>; };
    constexpr bool gui = requires { requires std::is_same_v<decltype(&T::OnGUI), Base>; };
    using OnTrigger = void (Behaviour::*)(Collider&);
    using OnCollision = void (Behaviour::*)(const Collision&);
    constexpr bool contacts = requires {
      requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>;
      requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>;
      requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>;
      requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>;
    };
    constexpr bool stay = requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; };
    return static_cast<uint8_t>((fixed ? 0 : kFixedPass) | (update ? 0 : kUpdatePass) | (late ? 0 : kLatePass) |
                                (gui ? 0 : kGUIPass) | (contacts ? 0 : kContactCalls) | (stay ? 0 : kStayCalls));
  }

 private:
  friend class Engine;
  friend class GameObject;
  void CountStay(int step) {
    if (passes_ & kStayCalls) stayListeners_ += step;
  }
  // The passes a class implements, set once as it is added.
  void SetPasses(uint8_t passes) {
    CountStay(-1);
    passes_ = passes;
    CountStay(+1);
  }
  static inline long long stayListeners_ = 0;
  void Schedule(std::string_view method, float delay, double rate);
  void PruneCalls() const;
  // Room for a handful of pending calls, made with the behaviour: its first call, often in the
  // middle of play (the first hit an agent takes), then allocates nothing here.
  void ReserveCalls() { ownCalls_.reserve(kFirstPrune); }

  bool enabled_ = true;
  // This behaviour's own pending calls (shared with the engine's schedule), so cancelling and
  // asking by name look at a handful of entries instead of every call of the scene. Not copied.
  mutable std::vector<std::shared_ptr<ScheduledCall>> ownCalls_;
  static constexpr size_t kFirstPrune = 8;
  size_t pruneAt_ = kFirstPrune;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyCalled_ = false;
  uint8_t passes_ = kFixedPass | kUpdatePass | kLatePass | kGUIPass | kContactCalls | kStayCalls;
  int order_ = 0;  // ExecutionOrder, read when the behaviour joins the frame loop
};

}  // namespace platform
