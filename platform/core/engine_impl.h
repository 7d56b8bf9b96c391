#pragma once
// Engine internals shared by the core's own sources. Not for use outside platform/core.

#include <array>
#include <coroutine>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"

namespace platform {

struct ScheduledCall {
  Ref<Behaviour> target;
  std::string name;
  double due = 0.0;
  double rate = -1.0;      // < 0: once
  uint64_t seq = 0;        // order of scheduling, for calls due together
  int notBeforeFrame = 0;  // a call never fires in the pass that scheduled it
  int repeats = 0;         // fired again within the current frame's pass
  bool cancelled = false;
};

struct RoutineEntry {
  uint64_t id = 0;
  Ref<Behaviour> owner;
  std::coroutine_handle<RoutinePromise> handle;
  bool dead = false;
  bool awaited = false;  // another routine waits for this one's end
};

struct PendingDestroy {
  Ref<Object> target;
  double at = 0.0;  // scaled time
};

struct Engine::Impl {
  // Scaled and unscaled clocks in double precision; Time mirrors them as floats.
  double scaledNow = 0.0;
  double unscaledNow = 0.0;
  double fixedNow = 0.0;
  double fixedAccumulator = 0.0;
  float lastTimeScale = 1.0f;  // the last usable Time::timeScale, kept when a bad one is set

  uint64_t nextComponentSeq = 1;
  uint64_t nextCallSeq = 1;
  uint64_t nextRoutineId = 1;

  // Live scene behaviours ordered by (execution order, creation order).
  std::vector<Behaviour*> behaviours;
  bool behavioursDirty = false;
  struct Snapshot {
    Behaviour* b;
    uint32_t index;
    uint32_t gen;
  };
  std::vector<Snapshot> snapshot;

  std::vector<std::shared_ptr<ScheduledCall>> calls;
  std::vector<std::shared_ptr<ScheduledCall>> dueScratch;  // reused every frame
  std::vector<RoutineEntry> routines;
  int routineDepth = 0;

  // Calls by name under way (messages, scheduled calls, direct ones), innermost last, so that an
  // authored name that calls itself back is dropped instead of overflowing the stack.
  struct ActiveCall {
    const GameObject* object;
    std::string_view name;
  };
  static constexpr int kMaxCallNesting = 128;
  std::array<ActiveCall, kMaxCallNesting> activeCalls{};
  int activeCallCount = 0;
  std::unordered_set<std::string> reportedReentries;  // one error line per object and name

  std::vector<PendingDestroy> destroys;
  std::vector<PendingDestroy> destroysDue;  // reused every frame
  std::vector<Subsystem*> subsystems;
  std::unordered_map<std::type_index, std::unique_ptr<CallTable>> tables;

  // Scenes.
  struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
  };
  std::vector<SceneEntry> scenes;
  Scene active{"", 1, -1};
  int nextSceneHandle = 2;
  std::string pendingLoad;
  bool hasPendingLoad = false;
  struct AsyncLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft = 0;
  };
  std::vector<AsyncLoad> asyncLoads;

  const CallTable& TableFor(Behaviour& b);
  // A time scale that is not finite or is negative is refused, a huge one bounded, with a warning.
  void CheckTimeScale();
  void TakeSnapshot();
  bool Alive(const Snapshot& s) const;
  void ProcessCalls();
  void FireDueCalls();
  void ResumeRoutines(int phase);
  // Resumes the routine at `index` now; one that ends hands over to the routines waiting for it.
  void ResumeRoutineAt(size_t index);
  // Marks a routine ended (finished or stopped); its waiters go on at the next update phase.
  void EndRoutine(RoutineEntry& e);
  void CompactRoutines();
};

// Routine phases.
constexpr int kPhaseUpdate = 0;
constexpr int kPhaseFixed = 1;
constexpr int kPhaseEndOfFrame = 2;

constexpr int kPersistentScene = -2;
constexpr int kTemplateScene = -1;

}  // namespace platform
