/*
 * Tests how SavedVariables moves the static fields of Variables to and from PlayerPrefs, both as a
 * plain save and in numbered slots. A save writes each field under its own name plus a marker key,
 * and a load trusts the data only when that marker is 1. Most tests therefore fill the fields,
 * save, change the live values or the store, load, and compare. The last one repeats the round
 * trip through a store on disk.
 */
#include "game/save/saved_variables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/save/variables.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::SavedVariables;
using game::Variables;
using platform::PlayerPrefs;

class SavedVariablesTest : public testsupport::EngineTest {
 protected:
  // The fields are static and would otherwise carry one test's values into the next.
  void SetUp() override {
    EngineTest::SetUp();
    game::ResetVariables();
  }
  void TearDown() override {
    game::ResetVariables();
    EngineTest::TearDown();
  }

  // A value for every field that differs from its start value.
  static void SetEveryField() {
    // A field that a load skipped would keep its start value and be noticed. The int values also
    // differ from one another, as do the float values, so two swapped keys of one type show up
    // too.
    Variables::volumeMusic = 0.25f;
    Variables::volumeSFX = 0.5f;
    Variables::playerExpereience = 42;
    Variables::playerMoney = 10000;
    Variables::playerMoneyGained = 120;
    Variables::playerExpereinceTillNextLevel = 400;
    Variables::playerLevel = 3;
    Variables::totalHealthPacks = 5;
    Variables::totalGernades = 7;
    Variables::playerName = "Ann";
    Variables::moveSpeed = 1.2f;
    Variables::attackSpeed = 3.6f;
    Variables::SensitivityValue = 3.0f;
    Variables::SmoothnessValue = 0.3f;
    Variables::newData = 9.5f;
  }
  static void ExpectEveryFieldSet() {
    EXPECT_FLOAT_EQ(Variables::volumeMusic, 0.25f);
    EXPECT_FLOAT_EQ(Variables::volumeSFX, 0.5f);
    EXPECT_EQ(Variables::playerExpereience, 42);
    EXPECT_EQ(Variables::playerMoney, 10000);
    EXPECT_EQ(Variables::playerMoneyGained, 120);
    EXPECT_EQ(Variables::playerExpereinceTillNextLevel, 400);
    EXPECT_EQ(Variables::playerLevel, 3);
    EXPECT_EQ(Variables::totalHealthPacks, 5);
    EXPECT_EQ(Variables::totalGernades, 7);
    EXPECT_EQ(Variables::playerName, "Ann");
    EXPECT_FLOAT_EQ(Variables::moveSpeed, 1.2f);
    EXPECT_FLOAT_EQ(Variables::attackSpeed, 3.6f);
    EXPECT_FLOAT_EQ(Variables::SensitivityValue, 3.0f);
    EXPECT_FLOAT_EQ(Variables::SmoothnessValue, 0.3f);
    EXPECT_FLOAT_EQ(Variables::newData, 9.5f);
  }
};

TEST_F(SavedVariablesTest, FreshStoreLoadWarnsAndKeepsTheStartValues) {
  SavedVariables::Load();
  EXPECT_EQ(LogCount(SavedVariables::kNoSavedDataWarning), 1);
  // The warning is the only line: a plain load doesn't log its marker, while a load from a slot
  // does.
  ASSERT_EQ(platform::Debug::Lines().size(), 1u);
  EXPECT_EQ(platform::Debug::Lines()[0].type, platform::LogType::Warning);
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(Variables::totalHealthPacks, 3);
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_EQ(Variables::playerLevel, 1);
  EXPECT_EQ(Variables::playerExpereinceTillNextLevel, 100);
  EXPECT_FLOAT_EQ(Variables::attackSpeed, 3.0f);
  // A load that finds nothing must not create the marker, or the next load would take the empty
  // store for a save.
  EXPECT_FALSE(PlayerPrefs::HasKey("savedVariable"));
}

TEST_F(SavedVariablesTest, SaveThenLoadReturnsAllFifteenValuesUnderTheirOwnNames) {
  SetEveryField();
  Variables::playerName = "";  // an empty name comes back empty, not missing
  SavedVariables::SaveVariables();
  EXPECT_EQ(PlayerPrefs::GetInt("savedVariable"), 1);
  // The keys are the field names exactly, misspellings included, each with its own type.
  EXPECT_EQ(PlayerPrefs::GetInt("playerExpereience", -1), 42);
  // The default of -1 is never a saved value here, so a key missing from the store cannot pass for
  // a stored one.
  EXPECT_EQ(PlayerPrefs::GetInt("totalGernades", -1), 7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SensitivityValue", -1), 3.0f);
  EXPECT_TRUE(PlayerPrefs::HasKey("playerName"));
  // The default tells a stored empty name from an absent one: without the key this would return
  // "missing".
  EXPECT_EQ(PlayerPrefs::GetString("playerName", "missing"), "");

  // Back to the start values, so that whatever matches afterwards came from the store.
  game::ResetVariables();
  SavedVariables::Load();
  Variables::playerName = "Ann";  // the only field set differently above; checked separately
  ExpectEveryFieldSet();
  EXPECT_FALSE(Logged(SavedVariables::kNoSavedDataWarning));
}

TEST_F(SavedVariablesTest, DescriptorsListEveryFieldInDeclarationOrder) {
  const std::vector<std::pair<std::string, game::VariableType>> expected = {
      {"volumeMusic", game::VariableType::Float},      {"volumeSFX", game::VariableType::Float},
      {"playerExpereience", game::VariableType::Int},  {"playerMoney", game::VariableType::Int},
      {"playerMoneyGained", game::VariableType::Int},  {"playerExpereinceTillNextLevel", game::VariableType::Int},
      {"playerLevel", game::VariableType::Int},        {"totalHealthPacks", game::VariableType::Int},
      {"totalGernades", game::VariableType::Int},      {"playerName", game::VariableType::String},
      {"moveSpeed", game::VariableType::Float},        {"attackSpeed", game::VariableType::Float},
      {"SensitivityValue", game::VariableType::Float}, {"SmoothnessValue", game::VariableType::Float},
      {"newData", game::VariableType::Float},
  };
  auto fields = SavedVariables::ReturnType();
  // Stops the test on a wrong size, since the loop below indexes both lists together.
  ASSERT_EQ(fields.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fields[i].name, expected[i].first) << i;
    EXPECT_EQ(fields[i].type, expected[i].second) << expected[i].first;
  }
  // A descriptor points at the static field itself, which is how a load can write straight into
  // it.
  EXPECT_EQ(fields[3].location, &Variables::playerMoney);
}

TEST_F(SavedVariablesTest, MissingKeyUnderAPresentMarkerLoadsAsZero) {
  SetEveryField();
  SavedVariables::SaveVariables();
  // The marker stays at 1, so the load goes ahead and meets one missing key of each type.
  PlayerPrefs::DeleteKey("totalGernades");
  PlayerPrefs::DeleteKey("playerName");
  PlayerPrefs::DeleteKey("newData");
  SavedVariables::Load();
  // The missing count becomes 0, neither the 7 held in memory nor the start value of 3.
  EXPECT_EQ(Variables::totalGernades, 0);
  EXPECT_EQ(Variables::playerName, "");
  EXPECT_FLOAT_EQ(Variables::newData, 0.0f);
  EXPECT_EQ(Variables::playerMoney, 10000);
}

TEST_F(SavedVariablesTest, MarkerOtherThanOneCountsAsNoSavedData) {
  SetEveryField();
  SavedVariables::SaveVariables();
  PlayerPrefs::SetInt("savedVariable", 2);
  // The store holds 10000 at this point, so a remaining 5 shows that the load left the field
  // alone.
  Variables::playerMoney = 5;
  SavedVariables::Load();
  EXPECT_TRUE(Logged(SavedVariables::kNoSavedDataWarning));
  EXPECT_EQ(Variables::playerMoney, 5);
}

TEST_F(SavedVariablesTest, SlotKeysAppendTheNumberAndLeaveThePlainKeysAlone) {
  SetEveryField();
  // Slot 0 is a numbered slot with its own suffix, not another way to ask for the plain save.
  SavedVariables::SaveVariables(0);
  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney0", -1), 10000);
  EXPECT_EQ(PlayerPrefs::GetInt("savedVariable0", -1), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("playerMoney"));
  EXPECT_FALSE(PlayerPrefs::HasKey("savedVariable"));

  // A negative slot is a slot too, never the plain save.
  SavedVariables::SaveVariables(-1);
  EXPECT_TRUE(PlayerPrefs::HasKey("playerMoney-1"));
  EXPECT_FALSE(PlayerPrefs::HasKey("playerMoney"));

  game::ResetVariables();
  // Drops earlier lines so that index 0 below is the first line logged by this load.
  platform::Debug::ClearLines();
  SavedVariables::Load(0);
  ASSERT_GE(platform::Debug::Lines().size(), 1u);
  EXPECT_EQ(platform::Debug::Lines()[0].text, "1");  // the slot's marker, as information
  EXPECT_EQ(platform::Debug::Lines()[0].type, platform::LogType::Log);
  Variables::playerName = "Ann";
  ExpectEveryFieldSet();
}

TEST_F(SavedVariablesTest, LoadingAnEmptySlotLogsItsMarkerWarnsAndChangesNothing) {
  // A load from slot 3 must not fall back on this plain data.
  SavedVariables::SaveVariables();  // plain data exists, slot 3 does not
  Variables::playerMoney = 77;
  SavedVariables::Load(3);
  ASSERT_EQ(platform::Debug::Lines().size(), 2u);
  // The absent marker reads as 0 and is logged first; the warning follows it.
  EXPECT_EQ(platform::Debug::Lines()[0].text, "0");
  EXPECT_EQ(platform::Debug::Lines()[1].text, SavedVariables::kNoSavedDataWarning);
  EXPECT_EQ(Variables::playerMoney, 77);
}

TEST_F(SavedVariablesTest, FieldOfAnotherTypeIsReportedAndSkippedBothWays) {
  int level = 4;
  bool unlocked = true;
  // The unsupported field comes first on purpose: "level" after it is still saved and loaded, so
  // one bad field doesn't end the run.
  const game::VariableDescriptor fields[] = {
      game::DescribeVariable("unlocked", "bool", &unlocked),
      game::DescribeVariable("level", "int", &level),
  };
  // Passing nullopt selects the plain save, so the keys get no suffix.
  SavedVariables::SaveFields(fields, std::nullopt);
  EXPECT_EQ(LogCount("ERROR: bool IS NOT A VALID VARIABLE TYPE"), 1);
  EXPECT_EQ(platform::Debug::Lines()[0].type, platform::LogType::Error);
  EXPECT_FALSE(PlayerPrefs::HasKey("unlocked"));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
  // The marker is written even though one field was skipped.
  EXPECT_EQ(PlayerPrefs::GetInt("savedVariable"), 1);

  // Both variables change before the load: level has to return to 4, while unlocked has to stay
  // false because it was never stored.
  level = 0;
  unlocked = false;
  SavedVariables::LoadFields(fields, std::nullopt);
  // The count is cumulative, one error from the save and one from the load.
  EXPECT_EQ(LogCount("ERROR: bool IS NOT A VALID VARIABLE TYPE"), 2);
  EXPECT_FALSE(unlocked);
  EXPECT_EQ(level, 4);
}

TEST_F(SavedVariablesTest, DeleteAllErasesEveryKeyOfTheGame) {
  SavedVariables::SaveVariables();
  // A key that SavedVariables didn't write itself, which shows that DeleteAll empties the whole
  // store and not just its own fields.
  PlayerPrefs::SetInt("FIRSTTIMEOPENING", 1);
  SavedVariables::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("savedVariable"));
  EXPECT_FALSE(PlayerPrefs::HasKey("FIRSTTIMEOPENING"));
}

TEST_F(SavedVariablesTest, SavingEveryFrameLeavesDiskWritesToTheStoreAndSurvivesARestart) {
  namespace fs = std::filesystem;
  // The string must be writable, because mkdtemp replaces the trailing X characters in place; dir
  // then holds the real directory name.
  std::string dir = (fs::temp_directory_path() / "saved-variables-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  platform::Application::persistentDataPath = dir;
  // The path has to be set before this call, since the next use of the store opens it there.
  PlayerPrefs::Close();  // reopen on the data directory

  SetEveryField();
  // No frame runs between these saves, so the store gets no chance to flush until Seconds below.
  for (int i = 0; i < 100; ++i) SavedVariables::SaveVariables();
  EXPECT_EQ(PlayerPrefs::stats().transactions, 0);  // the saver asks for no write of its own
  Seconds(1.1f);                                    // the store's own flush, at most once a second
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);
  // The 100 saves wrote the same 16 keys over and over, so one flush carries 16 rows, not 1600.
  EXPECT_EQ(PlayerPrefs::stats().lastSaveRows, 16);  // fifteen fields and the marker

  PlayerPrefs::Close();  // a restart
  // Clears the values in memory after the store is closed, so the load can only get them from
  // disk.
  game::ResetVariables();
  SavedVariables::Load();
  ExpectEveryFieldSet();

  // Closed first so that the store no longer uses the directory when it is removed; clearing the
  // path then keeps later tests from opening a store there.
  PlayerPrefs::Close();
  platform::Application::persistentDataPath.clear();
  std::error_code ec;
  // The overload with an error code doesn't throw, so a failed clean-up doesn't fail the test.
  fs::remove_all(dir, ec);
}

}  // namespace
