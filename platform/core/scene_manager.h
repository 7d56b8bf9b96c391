#pragma once
// Scenes are builders registered by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

struct Scene {
  std::string name;
  int handle = 0;
  int buildIndex = -1;
  bool IsValid() const { return handle != 0; }

  // The scene handles of objects kept across loads and of templates.
  static constexpr int kPersistentHandle = -2;
  static constexpr int kTemplateHandle = -1;
};

// Progress of an asynchronous load; done a few frames after it was asked for.
struct AsyncOperation {
  float progress = 0.0f;  // 0 to 1
  bool isDone = false;
  bool allowSceneActivation = true;
};

struct SceneManager {
  using Builder = std::function<void()>;
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  // Applies at the end of the frame: every object not kept across loads is destroyed, then the
  // builder runs. An unknown name logs an error and changes nothing.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
  // Runs a builder now, replacing the current scene (for tests and the runner's first scene).
  static void LoadSceneNow(std::string_view name);
  static void Reset();  // forgets registered scenes
};

// Keeps a root object across scene loads; on a child it warns and does nothing.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace platform
