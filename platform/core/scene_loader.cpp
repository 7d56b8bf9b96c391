/*
 * Keeps scenes in registration order, which gives their build indices, and holds load requests
 * until they are taken. A plain request is a single slot, while async requests queue up. The Take
 * methods only hand out a name, and Activate records the scene as active; no builder is run here.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>

namespace platform {

void SceneLoader::Register(std::string name, SceneManager::Builder builder) {
  for (auto& s : entries_) {
    if (s.name == name) {
      // Replaced in place, so the scene keeps its build index.
      s.builder = std::move(builder);
      return;
    }
  }
  entries_.push_back({std::move(name), std::move(builder)});
}

const SceneLoader::Entry* SceneLoader::Find(std::string_view name) const {
  for (auto& s : entries_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneLoader::Entry* SceneLoader::At(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= count()) return nullptr;
  return &entries_[static_cast<size_t>(buildIndex)];
}

void SceneLoader::RequestLoad(std::string_view name) {
  // A later request replaces one not yet taken.
  pending_ = std::string(name);
  hasPending_ = true;
}

void SceneLoader::RequestAsync(std::string_view name, std::shared_ptr<AsyncOperation> op) {
  async_.push_back({std::string(name), std::move(op), kAsyncFrames});
}

bool SceneLoader::TakeAsyncLoad(std::string& name, std::shared_ptr<AsyncOperation>& op) {
  op.reset();
  for (auto& a : async_) {
    if (a.framesLeft > 0) --a.framesLeft;
    // With kAsyncFrames at 3, successive calls give 0.3, 0.6 and 0.9; progress then stays at 0.9
    // while activation is held back.
    a.op->progress = std::min(0.9f, 0.9f * static_cast<float>(kAsyncFrames - a.framesLeft) / kAsyncFrames);
    // Hands out one load per call; others that are due stay queued.
    if (a.framesLeft == 0 && a.op->allowSceneActivation && !op) {
      name = a.name;
      op = a.op;
    }
  }
  if (!op) return false;
  // Erased after the loop, as erasing inside it would invalidate the iteration.
  std::erase_if(async_, [&](const AsyncLoad& a) { return a.op == op; });
  return true;
}

bool SceneLoader::TakePendingLoad(std::string& name) {
  if (!hasPending_) return false;
  hasPending_ = false;
  name = pending_;
  return true;
}

void SceneLoader::Activate(const std::string& name, int buildIndex) {
  // Loading the same scene again still gives it a new handle.
  active_ = Scene{name, nextHandle_++, buildIndex};
}

void SceneLoader::Reset() {
  hasPending_ = false;
  async_.clear();
  entries_.clear();
  active_ = Scene{"", 1, -1};
  nextHandle_ = 2;
}

}  // namespace platform
