#pragma once
// Fixture for game screens whose state lives in the stored preferences and the saved variables: a
// data directory of its own per test (so the store is a real file), the variables at their
// process-start values, and a restart that closes the store, forgets every object and puts the
// variables back, as quitting and launching the game again would.

#include <string>

#include "tests/support/engine_fixture.h"

namespace testsupport {

class StoredGameTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Quits and launches again: the store is closed (and reopens from its file), every object, call,
  // setting of the engine and saved variable goes back to its start; registered scenes are forgotten
  // too, so a test registers its scenes again.
  void Restart();
  // A restart onto an empty store, as after a fresh install (for tables of cases in one test).
  void Reinstall();

  std::string dataDir;
};

}  // namespace testsupport
