#pragma once
// The scenes the runner knows, and what it prints when a run ends.

#include <string>

namespace apps {

void RegisterScenes();
std::string DefaultScene();
// Called after the last frame: scenes that report a result print it here.
void Finish();
int ExitCode();

}  // namespace apps
