#pragma once
// The frame loop and the owner of every scene object.
//
// A frame: pending Starts; fixed steps (0.02 s each, as many as scaled time asks, at most 8), each
// being FixedUpdate, the physics step, then contacts; input; Update; due calls and routines; the
// animator; LateUpdate; OnGUI; rendering callbacks; end of frame (routines waiting for it, deferred
// destroys, a pending scene load, a preferences flush).
//
// Cost per frame: each pass visits only the behaviours whose class implements it (one flag test
// each, no walk up the tree); the Start pass runs only while some behaviour waits for its Start;
// due calls cost one look at every pending call. Removing a behaviour costs one look along the
// lists it is in.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

class CallScheduler;
class RoutineRunner;
class SceneLoader;

// A part of the engine (physics, animation, rendering, preferences) hooked into the frame loop.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void FixedStep(float dt) { (void)dt; }  // after FixedUpdate: simulate, then deliver contacts
  virtual void Animate(float dt) { (void)dt; }    // before LateUpdate
  virtual void BeginGUI() {}                      // before OnGUI
  virtual void Render() {}                        // after OnGUI
  virtual void EndOfFrame() {}                    // after deferred destroys
  virtual void BeforeSceneLoad() {}               // before a scene's objects are destroyed
  virtual void Quit() {}                          // the application quits or the engine resets
  virtual void Reset() {}                         // the engine resets (tests)
};

class Engine {
 public:
  static Engine& Get();

  // Runs one frame of `dt` unscaled seconds.
  void Step(float dt);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  // Runs frames of `dt` until `seconds` of unscaled time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  // Destroys every object, template and pending call, clears time, input, logs and scenes' state.
  void Reset();

  // Registers a subsystem (kept for the process; Reset calls its Reset). Order of registration is
  // the order of its hooks.
  void AddSubsystem(Subsystem* s);

  // Every live component of type T on active objects of the loaded scenes (kept ones included),
  // in creation order of their objects.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (GameObject* go : objects_) {
      if (go->isTemplate() || !go->activeInHierarchy()) continue;
      for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* go : objects_) {
      if (go->isTemplate() || !go->activeInHierarchy()) continue;
      for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // Scene objects (not templates), in creation order.
  std::vector<GameObject*> SceneObjects() const;

 private:
  struct Impl;  // the engine's state, defined in engine.cpp
  // The engine's parts and its object bookkeeping are reached only by the core's own classes.
  friend class Object;
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend struct SceneManager;
  friend struct Application;
  friend void DontDestroyOnLoad(GameObject* obj);
  friend double detail::ScaledNow();
  friend double detail::UnscaledNow();
  friend bool detail::AwaitRoutine(uint64_t awaited, RoutinePromise& waiter);

  enum class Pass : uint8_t;

  Engine();
  ~Engine();

  CallScheduler& calls();
  RoutineRunner& routines();
  SceneLoader& scenes();

  GameObject* NewObject(std::string name, bool isTemplate, uint32_t reservedSlot = 0);
  void OnComponentAdded(Component& c);
  void ScheduleDestroy(Object* obj, float delay);
  void DestroyNow(Object* obj);
  void OnActivationChanged(GameObject& go, bool wasActive);
  void OnEnabledChanged(Behaviour& b);
  GameObject* InstantiateTree(const GameObject& original, Transform* parent, const Vector3* position = nullptr,
                              const Quaternion* rotation = nullptr);
  void WakeBehaviour(Behaviour& b);
  void WakeObject(GameObject& go);
  // Destroys every root object (with keepPersistent, all but kept and template ones) now.
  void DestroyAllObjects(bool keepPersistent);
  void LoadSceneNow(const std::string& name);
  void MarkPersistent(GameObject& go);
  void QuitSubsystems();

  void RunLifecycleStarts();
  void RunUpdatePass(Pass which);
  void ProcessDestroys();
  void DestroyObjectTree(GameObject* go);
  void DestroyComponent(Component* c);
  void ProcessSceneLoads();
  void AddBehaviour(Behaviour& b);

  std::unique_ptr<Impl> impl_;
  std::vector<GameObject*> objects_;  // all live objects (templates too), creation order
};

// Engine-wide queries with the usual names.
template <class T>
T* FindObjectOfType() {
  return Engine::Get().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return Engine::Get().FindObjectsOfType<T>();
}
inline void Destroy(Object* obj, float delay = 0.0f) { Object::Destroy(obj, delay); }
inline void DestroyImmediate(Object* obj) { Object::DestroyImmediate(obj); }

}  // namespace platform
