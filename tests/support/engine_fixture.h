#pragma once
// Base fixture for tests that build scenes: a fresh engine per test, a fixed frame delta, a seeded
// random source and the log captured (not printed).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs frames of `dt` seconds (default one fixed step, so every frame runs exactly one FixedUpdate).
  void Frames(int n, float dt = 0.02f) { platform::Engine::Get().RunFrames(n, dt); }
  // Runs frames of `dt` until `seconds` have passed.
  void Seconds(float seconds, float dt = 0.02f) { platform::Engine::Get().RunFor(seconds, dt); }

  platform::GameObject* Make(std::string name, platform::Vector3 position = {0, 0, 0});
  int LogCount(std::string_view text) const { return platform::Debug::CountContaining(text); }
  bool Logged(std::string_view text) const { return LogCount(text) > 0; }
  // Every recorded line, one per row, for failure messages.
  std::string AllLogs() const;
};

}  // namespace testsupport
