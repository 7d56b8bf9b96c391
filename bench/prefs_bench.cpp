// Stored preferences on the menus' per-frame path: every saved variable written again, then saved.
// Unchanged values must cost a map lookup each and no disk access.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace {

void BM_SaveUnchangedVariablesEveryFrame(benchmark::State& state) {
  platform::Engine::Get().Reset();
  platform::Application::persistentDataPath.clear();  // memory only: the path must not touch disk
  std::vector<std::string> keys;
  for (int i = 0; i < 15; ++i) keys.push_back("variable" + std::to_string(i));
  for (auto _ : state) {
    for (size_t i = 0; i < keys.size(); ++i) platform::PlayerPrefs::SetInt(keys[i], static_cast<int>(i));
    platform::PlayerPrefs::SetInt("savedVariable", 1);
    platform::PlayerPrefs::Save();
  }
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_SaveUnchangedVariablesEveryFrame);

}  // namespace
