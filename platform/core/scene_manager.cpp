#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/engine_impl.h"

namespace platform {

namespace {
Engine::Impl& impl() { return Engine::Get().impl(); }

const Engine::Impl::SceneEntry* FindScene(std::string_view name) {
  for (auto& s : impl().scenes)
    if (s.name == name) return &s;
  return nullptr;
}

constexpr int kAsyncFrames = 3;
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  for (auto& s : impl().scenes) {
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  }
  impl().scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(std::string_view name) { return FindScene(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name) {
  if (!FindScene(name)) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  impl().pendingLoad = std::string(name);
  impl().hasPendingLoad = true;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(impl().scenes.size())) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
    return;
  }
  LoadScene(impl().scenes[static_cast<size_t>(buildIndex)].name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!FindScene(name)) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build settings.");
    op->isDone = true;
    return op;
  }
  impl().asyncLoads.push_back({std::string(name), op, kAsyncFrames});
  return op;
}

Scene SceneManager::GetActiveScene() { return impl().active; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(impl().scenes.size()); }

void SceneManager::LoadSceneNow(std::string_view name) { Engine::Get().LoadSceneNow(std::string(name)); }

void SceneManager::Reset() { impl().scenes.clear(); }

void Engine::LoadSceneNow(const std::string& name) {
  const Impl::SceneEntry* entry = FindScene(name);
  if (!entry) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  SceneManager::Builder builder = entry->builder;  // the builder may register scenes
  int index = static_cast<int>(entry - impl_->scenes.data());
  for (size_t i = 0; i < impl_->subsystems.size(); ++i) impl_->subsystems[i]->BeforeSceneLoad();
  DestroyAllObjects(true);
  impl_->active = Scene{name, impl_->nextSceneHandle++, index};
  if (builder) builder();
}

void Engine::ProcessSceneLoads() {
  Impl& I = *impl_;
  std::string asyncName;
  std::shared_ptr<AsyncOperation> finished;
  for (auto& a : I.asyncLoads) {
    if (a.framesLeft > 0) --a.framesLeft;
    a.op->progress = std::min(0.9f, 0.9f * static_cast<float>(kAsyncFrames - a.framesLeft) / kAsyncFrames);
    if (a.framesLeft == 0 && a.op->allowSceneActivation && !finished) {
      asyncName = a.name;
      finished = a.op;
    }
  }
  if (finished) {
    I.asyncLoads.erase(
        std::remove_if(I.asyncLoads.begin(), I.asyncLoads.end(), [&](auto& a) { return a.op == finished; }),
        I.asyncLoads.end());
    LoadSceneNow(asyncName);
    finished->progress = 1.0f;
    finished->isDone = true;
  }
  if (I.hasPendingLoad) {
    I.hasPendingLoad = false;
    LoadSceneNow(I.pendingLoad);
  }
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  if (obj->transform().parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Engine::Get().MarkPersistent(*obj);
}

}  // namespace platform
