#pragma once
// The registered scenes, the active one and the loads asked for. Owned by the engine, which carries
// a load out at the end of the frame; SceneManager is its public face.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_manager.h"

namespace platform {

class SceneLoader {
 public:
  struct Entry {
    std::string name;
    SceneManager::Builder builder;
  };

  // A second registration of a name replaces its builder.
  void Register(std::string name, SceneManager::Builder builder);
  const Entry* Find(std::string_view name) const;
  // The scene at a build index, or nullptr.
  const Entry* At(int buildIndex) const;
  int count() const { return static_cast<int>(entries_.size()); }
  int IndexOf(const Entry& e) const { return static_cast<int>(&e - entries_.data()); }
  void ForgetScenes() { entries_.clear(); }

  void RequestLoad(std::string_view name);
  void RequestAsync(std::string_view name, std::shared_ptr<AsyncOperation> op);
  // At the end of a frame: advances the async loads and hands out one that is due (its operation
  // to be marked done after the load), then the plain load asked for. False when none is due.
  bool TakeAsyncLoad(std::string& name, std::shared_ptr<AsyncOperation>& op);
  bool TakePendingLoad(std::string& name);
  // Makes `name` the active scene with a fresh handle.
  void Activate(const std::string& name, int buildIndex);
  const Scene& active() const { return active_; }

  // Forgets scenes, loads and the active scene.
  void Reset();

  static constexpr int kAsyncFrames = 3;

 private:
  struct AsyncLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft = 0;
  };

  std::vector<Entry> entries_;
  Scene active_{"", 1, -1};
  int nextHandle_ = 2;
  std::string pending_;
  bool hasPending_ = false;
  std::vector<AsyncLoad> async_;
};

}  // namespace platform
