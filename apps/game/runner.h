#pragma once
// One run of the runner: load the scene, step frames until the budget is spent, the scene quits or a
// signal arrives, then print the scene's one-line result.

#include <string>

#include "apps/game/options.h"

namespace apps {

// Exit statuses.
inline constexpr int kExitDone = 0;    // the run reached its end (a time limit is an end)
inline constexpr int kExitFailed = 1;  // the scene could not be loaded or the run failed
inline constexpr int kExitBadArguments = 2;
// A run ended by a signal exits with 128 + the signal's number, as a shell reports it.

// Why a run ended, for the result line.
enum class RunEnd { SceneQuit, TimeLimit, Signal };

// "" when `dir` can hold stored preferences (created if missing); else a line saying why not.
std::string CheckDataDir(const std::string& dir);

// "Battle: Blue won after ...; done, 41.4 s simulated in 2071 frames". `outcome` may be empty;
// `signal` names the signal for RunEnd::Signal.
std::string ResultLine(const std::string& scene, const std::string& outcome, RunEnd end, int signal, double simulated,
                       long long frames);

// Runs `options` (already checked, scene known) and returns the exit status.
int Run(const Options& options);

}  // namespace apps
