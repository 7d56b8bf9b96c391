/*
 * Forwards each call to the scene loader or the engine reached through Engine::Get(), so no scene
 * state is kept here. A load by name is looked up first: a known name becomes a request to the
 * loader, an unknown one is logged and dropped. A load by build index resolves to a name and then
 * takes the same path.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace platform {

namespace {
void LogUnknown(std::string_view name) {
  Debug::LogError("Scene '" + std::string(name) +
                  "' couldn't be loaded because it has not been added to the build settings.");
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  Engine::Get().scenes().Register(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) { return Engine::Get().scenes().Find(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name) {
  SceneLoader& scenes = Engine::Get().scenes();
  if (!scenes.Find(name)) {
    LogUnknown(name);
    return;
  }
  scenes.RequestLoad(name);
}

void SceneManager::LoadScene(int buildIndex) {
  const SceneLoader::Entry* entry = Engine::Get().scenes().At(buildIndex);
  if (!entry) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
    return;
  }
  // Goes through the overload by name, so an indexed load is checked and requested just like a
  // named one.
  LoadScene(entry->name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  SceneLoader& scenes = Engine::Get().scenes();
  if (!scenes.Find(name)) {
    LogUnknown(name);
    // Marked done although nothing will load, so that a caller polling isDone does not wait
    // forever; progress stays at 0.
    op->isDone = true;
    return op;
  }
  scenes.RequestAsync(name, op);
  return op;
}

Scene SceneManager::GetActiveScene() { return Engine::Get().scenes().active(); }

int SceneManager::sceneCountInBuildSettings() { return Engine::Get().scenes().count(); }

void SceneManager::LoadSceneNow(std::string_view name) { Engine::Get().LoadSceneNow(std::string(name)); }

void SceneManager::Reset() { Engine::Get().scenes().ForgetScenes(); }

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // A null object is ignored silently, while a child gets a warning; neither is marked persistent.
  if (obj->transform().parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Engine::Get().MarkPersistent(*obj);
}

}  // namespace platform
