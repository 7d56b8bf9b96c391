/*
 * Runs each test against its own temporary data directory, which outlives a simulated restart and
 * is deleted at tear-down.
 */
#include "tests/support/stored_game_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "game/save/variables.h"
#include "platform/core/application.h"
#include "platform/prefs/player_prefs.h"

namespace testsupport {

void StoredGameTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stored-game-XXXXXX").string();
  // mkdtemp overwrites the X's in the buffer itself, so pattern names the real directory only
  // after this succeeds.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dataDir = pattern;
  platform::Application::persistentDataPath = dataDir;
  EngineTest::SetUp();
  game::ResetVariables();
}

void StoredGameTest::TearDown() {
  EngineTest::TearDown();
  game::ResetVariables();
  platform::Application::persistentDataPath.clear();
  std::error_code ec;
  // With an error_code, a failed removal is ignored instead of throwing.
  std::filesystem::remove_all(dataDir, ec);
}

void StoredGameTest::Restart() {
  platform::PlayerPrefs::Close();
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  game::ResetVariables();
}

void StoredGameTest::Reinstall() {
  Restart();
  // Restart leaves dataDir in place, so stored preferences need clearing separately.
  platform::PlayerPrefs::DeleteAll();
}

}  // namespace testsupport
