// Headless runner: loads a named scene and steps frames, printing the log.
//
//   vandrel_game [--scene NAME] [--seconds S] [--frames N] [--dt D] [--seed N] [--data-dir DIR]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/game/scenes.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace {

void Usage() {
  std::puts(
      "usage: vandrel_game [--scene NAME] [--seconds S] [--frames N] [--dt D] [--seed N] [--data-dir DIR]\n"
      "  --scene     scene to load first (default: the first registered scene)\n"
      "  --seconds   simulated seconds to run (default 30)\n"
      "  --frames    frames to run instead of seconds\n"
      "  --dt        seconds per frame (default 0.02)\n"
      "  --seed      random seed (default 1)\n"
      "  --data-dir  where stored preferences live (default: the user's data home)");
}

std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vandrel";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vandrel";
  return ".vandrel-data";
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene;
  double seconds = 30.0;
  long frames = -1;
  float dt = 0.02f;
  unsigned seed = 1;
  std::string dataDir = DefaultDataDir();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "missing value after %s\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--scene") scene = next();
    else if (a == "--seconds") seconds = std::atof(next().c_str());
    else if (a == "--frames") frames = std::atol(next().c_str());
    else if (a == "--dt") dt = static_cast<float>(std::atof(next().c_str()));
    else if (a == "--seed") seed = static_cast<unsigned>(std::atol(next().c_str()));
    else if (a == "--data-dir") dataDir = next();
    else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  if (!(dt > 0.0f)) {
    std::fprintf(stderr, "--dt must be positive\n");
    return 2;
  }

  platform::Application::persistentDataPath = dataDir;
  platform::Random::InitState(seed);
  apps::RegisterScenes();
  if (scene.empty()) scene = apps::DefaultScene();
  if (!platform::SceneManager::HasScene(scene)) {
    std::fprintf(stderr, "unknown scene %s\n", scene.c_str());
    return 2;
  }
  platform::SceneManager::LoadSceneNow(scene);

  auto& engine = platform::Engine::Get();
  long frame = 0;
  while (!platform::Application::quitRequested()) {
    if (frames >= 0 ? frame >= frames : platform::Time::unscaledTime >= seconds) break;
    engine.Step(dt);
    ++frame;
  }
  apps::Finish();
  platform::Application::Quit();
  engine.Reset();
  return apps::ExitCode();
}
