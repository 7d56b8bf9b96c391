// Headless runner: loads a named scene and steps frames, printing the log and a one-line result.
//
//   vandrel_game [--scene NAME] [--seconds S | --frames N] [--dt D] [--seed N] [--data-dir DIR]
//                [--color=auto|always|never] [--progress | --no-progress]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "apps/game/console.h"
#include "apps/game/options.h"
#include "apps/game/runner.h"
#include "apps/game/scenes.h"
#include "platform/core/application.h"
#include "platform/core/huge_pages.h"
#include "platform/core/random.h"

namespace {

// The limits and defaults are typed into this text by hand, so a change to kMaxSeconds,
// kMaxFrames, kDefaultDt or kMissionCount in options.h has to be made here too.
void Usage(std::FILE* out) {
  std::fputs(
      "usage: vandrel_game [options]\n"
      "Runs a scene headless for a number of simulated seconds or frames, printing the log and a\n"
      "one-line result.\n"
      "\n"
      "  --scene NAME       scene to run (default: the first below)\n"
      "  --seconds S        simulated seconds to run, more than 0 and at most 1000000 (default 30)\n"
      "  --frames N         frames to run instead, 1 to 100000000\n"
      "  --dt D             simulated seconds per frame, more than 0 and at most 1 (default 0.02)\n"
      "  --seed N           random seed, 0 to 4294967295 (default 1); the same seed gives the same run\n"
      "  --data-dir DIR     directory for stored preferences (settings and progress kept between runs);\n"
      "                     created if missing (default: $XDG_DATA_HOME/vandrel or ~/.local/share/vandrel)\n"
      "  --color WHEN       colour the log: auto (on a terminal, unless NO_COLOR is set), always, never\n"
      "  --progress         a progress line on stderr every few seconds (default: when stderr is a terminal)\n"
      "  --no-progress      no progress lines\n"
      "  --mission N        the game's mission to play, 1 to 100 (default: the first not yet completed;\n"
      "                     a locked one gives way to the highest open mission)\n"
      "  --realtime         pace the frames to the wall clock (default: as fast as possible)\n"
      "  -h, --help         this text\n"
      "\n"
      "scenes:\n",
      out);
  // Unlisted rows are skipped: Mission2 to Mission100 would add 99 lines to the help, and the
  // Mission1 row already speaks for them.
  for (const apps::RunnerScene& s : apps::Scenes())
    if (s.listed) std::fprintf(out, "  %-18s %s\n", s.name.c_str(), s.description.c_str());
  std::fputs(
      "\n"
      "exit status: 0 when the run reached its end (a battle undecided at the time limit is a result),\n"
      "1 when it failed, 2 for bad arguments, 128 + the signal's number when stopped by SIGINT or SIGTERM.\n",
      out);
}

// Joins the listed names with commas for the unknown-scene message. The closing words are fixed
// text because those missions are in the table but unlisted, so the loop leaves them out.
std::string SceneNames() {
  std::string names;
  for (const apps::RunnerScene& s : apps::Scenes())
    if (s.listed) names += (names.empty() ? "" : ", ") + s.name;
  names += " (and Mission2 to Mission100)";
  return names;
}

int BadArguments(const std::string& why) {
  std::fprintf(stderr, "vandrel_game: %s\n", why.c_str());
  return apps::kExitBadArguments;
}

// An empty variable counts as unset: an empty XDG_DATA_HOME moves on to HOME instead of giving
// "/vandrel" at the root. With neither set, the directory is relative to where the runner was
// started.
std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vandrel";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vandrel";
  return ".vandrel-data";
}

}  // namespace

int main(int argc, char** argv) {
  platform::RestartWithHugePages(argv);
  // Line by line even into a pipe or a file, so that a run that is stopped keeps what it logged.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  apps::ParseResult parsed = apps::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.status != 0) return BadArguments(parsed.error);
  apps::Options options = parsed.options;
  // Help is looked at once the whole command line has parsed: "--help --dt 5" is refused with
  // status 2, while "--help --scene nosuch" prints the text, as scene names are checked further
  // down.
  if (options.help) {
    Usage(stdout);
    return apps::kExitDone;
  }
  if (options.scene.empty()) options.scene = apps::Scenes().front().name;
  const apps::RunnerScene* scene = apps::FindScene(options.scene);
  if (!scene) return BadArguments("unknown scene \"" + options.scene + "\"; the scenes are: " + SceneNames());
  // lengthGiven tells a typed "--seconds 30" from the untouched default of 30. With no length
  // given the Game row, for one, may run for 900 simulated seconds, which is 45000 frames at the
  // default dt.
  if (!options.lengthGiven) options.seconds = scene->defaultSeconds;
  if (!options.dataDir.empty()) {
    if (std::string why = apps::CheckDataDir(options.dataDir); !why.empty()) return BadArguments(why);
  } else {
    options.dataDir = DefaultDataDir();
  }

  try {
    // The order matters. The console comes first so that lines logged during loading are printed
    // through it; the data path and the seed are set before Run loads the scene, and the scenes
    // must be registered before Run asks for one by name.
    apps::InstallConsole(options.color);
    platform::Application::persistentDataPath = options.dataDir;
    platform::Random::InitState(options.seed);
    apps::RegisterScenes(options);
    return apps::Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vandrel_game: the run failed: %s\n", e.what());
    return apps::kExitFailed;
  }
}
