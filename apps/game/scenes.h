#pragma once
// The scenes the runner knows: one table (scenes.cpp) with each scene's name, a line for --help, its
// builder and, where the scene keeps one, its result and progress figures. A new scene is one more row.

#include <functional>
#include <string>
#include <vector>

#include "apps/game/options.h"

namespace apps {

// Figures for the progress line; negative: the scene does not count it.
struct SceneFigures {
  int agentsAlive = -1;
  int shots = -1;
};

struct RunnerScene {
  std::string name;
  std::string description;  // one line, shown by --help
  std::function<void()> build;
  // The scene's own result ("Blue won after 41.3 s, ..."); null or empty: nothing beyond time and frames.
  std::function<std::string()> outcome;
  std::function<SceneFigures()> figures;  // null: no figures
  bool listed = true;                     // named by --help and in the list of scene names
  double defaultSeconds = 30.0;           // simulated seconds run when neither --seconds nor --frames is given
};

// Every runner scene, in the order --help lists them; the first is the default.
const std::vector<RunnerScene>& Scenes();
const RunnerScene* FindScene(const std::string& name);
// Registers every scene's builder with the scene manager; the game's row plays `options.mission`.
void RegisterScenes(const Options& options);

}  // namespace apps
