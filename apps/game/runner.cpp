/*
 * Runs one scene to its end and reports how it went. Run loads the scene by name, then steps the
 * engine until the frame budget is used up, the scene asks to quit or a stop signal has been
 * noted. Signals reach the loop through one flag, which the handler sets and the loop reads
 * between frames. The result line is made before the engine is reset, as it may need the scene's
 * live objects; the way the run ended then decides the exit status.
 */
#include "apps/game/runner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "apps/game/scenes.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace apps {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kProgressInterval{2};  // wall time between progress lines

// Written by the handler and polled by the loop; 0 means no signal yet. volatile sig_atomic_t is a
// type that a signal handler may write.
volatile sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) { gStopSignal = signal; }

// SIGINT and SIGTERM ask the loop to stop after the current frame; a second one ends the process
// at once (the handler is reset after the first).
void CatchStopSignals() {
  gStopSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  // The reset is per signal: after a first SIGINT a second one ends the process, while a SIGTERM
  // would still be caught.
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

const char* SignalName(int signal) {
  if (signal == SIGINT) return "SIGINT";
  if (signal == SIGTERM) return "SIGTERM";
  return "a signal";
}

// `speed`: simulated seconds per wall second over the last interval, so that a battle that slows
// down as it spreads shows it.
void PrintProgress(const RunnerScene& scene, double simulated, double speed) {
  char text[96];
  std::snprintf(text, sizeof text, "progress: %.1f s simulated, %.2f s/s", simulated, speed);
  std::string line = text;
  SceneFigures f = scene.figures ? scene.figures() : SceneFigures{};
  if (f.agentsAlive >= 0) line += ", " + std::to_string(f.agentsAlive) + " agents alive";
  if (f.shots >= 0) line += ", " + std::to_string(f.shots) + " shots";
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::string CheckDataDir(const std::string& dir) {
  const std::string what = "--data-dir \"" + dir + "\" cannot be used: ";
  std::error_code ec;
  fs::file_status st = fs::status(dir, ec);
  // create_directories also returns false when there was nothing left to create, so the error code
  // has to be set as well before it counts as a failure.
  if (fs::exists(st)) {
    if (!fs::is_directory(st)) return what + "it is not a directory";
  } else if (!fs::create_directories(dir, ec) && ec) {
    return what + "it cannot be created (" + ec.message() + ")";
  }
  // Creating a file in a directory takes both write and search permission on it.
  if (access(dir.c_str(), W_OK | X_OK) != 0) return what + "it is not writable (" + std::strerror(errno) + ")";
  return "";
}

std::string ResultLine(const std::string& scene, const std::string& outcome, RunEnd end, int signal, double simulated,
                       long long frames) {
  std::string line = scene + ": ";
  if (!outcome.empty()) line += outcome + "; ";
  if (end == RunEnd::SceneQuit) line += "done";
  else if (end == RunEnd::TimeLimit) line += "time limit reached";
  else line += std::string("stopped by ") + SignalName(signal);
  char tail[96];
  std::snprintf(tail, sizeof tail, ", %.1f s simulated in %lld frames", simulated, frames);
  return line + tail;
}

int Run(const Options& options) {
  const RunnerScene* scene = FindScene(options.scene);
  if (!scene) return kExitFailed;
  // Installed before loading, so that a signal arriving meanwhile is kept for the loop's first
  // test and the run ends with 0 frames.
  CatchStopSignals();
  const bool progress =
      options.progress == ProgressMode::On || (options.progress == ProgressMode::Auto && isatty(STDERR_FILENO) == 1);

  platform::SceneManager::LoadSceneNow(scene->name);
  if (platform::SceneManager::GetActiveScene().name != scene->name) {
    std::fprintf(stderr, "vandrel_game: the scene %s could not be loaded\n", scene->name.c_str());
    return kExitFailed;
  }

  auto& engine = platform::Engine::Get();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point nextProgress = start + kProgressInterval;
  Clock::time_point last = start;
  double lastSimulated = 0.0;
  const long long budget = options.FrameBudget();
  long long frame = 0;
  RunEnd end = RunEnd::TimeLimit;
  while (frame < budget) {
    if (gStopSignal != 0) {
      end = RunEnd::Signal;
      break;
    }
    if (platform::Application::quitRequested()) {
      end = RunEnd::SceneQuit;
      break;
    }
    engine.Step(options.dt);
    ++frame;
    // Real time: each frame waits until the wall clock has caught up with the simulated time.
    if (options.realtime)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                static_cast<double>(frame) * options.dt)));
    if (!progress) continue;
    const Clock::time_point now = Clock::now();
    if (now < nextProgress) continue;
    const double simulated = static_cast<double>(frame) * options.dt;
    // The speed covers the time since the last line: 6 simulated seconds in 2.5 wall seconds print
    // as 2.40 s/s. The divisor can't be zero, as the test above lets nothing through until the 2 s
    // interval has passed.
    PrintProgress(*scene, simulated, (simulated - lastSimulated) / std::chrono::duration<double>(now - last).count());
    // Counted from now, not from the time that was due, so one slow frame isn't followed by a
    // burst of lines.
    nextProgress = now + kProgressInterval;
    last = now;
    lastSimulated = simulated;
  }
  // The scene may have asked to quit in the last frame of the budget.
  if (end == RunEnd::TimeLimit && platform::Application::quitRequested()) end = RunEnd::SceneQuit;
  const int signal = end == RunEnd::Signal ? static_cast<int>(gStopSignal) : 0;

  const std::string outcome = scene->outcome ? scene->outcome() : std::string();
  std::printf("%s\n",
              ResultLine(scene->name, outcome, end, signal, static_cast<double>(frame) * options.dt, frame).c_str());
  std::fflush(stdout);
  platform::Application::Quit();
  engine.Reset();
  // SIGINT (2) gives 130 and SIGTERM (15) gives 143; using up the frame budget counts as done and
  // gives 0.
  return end == RunEnd::Signal ? 128 + signal : kExitDone;
}

}  // namespace apps
