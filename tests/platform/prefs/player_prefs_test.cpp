#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;

// The engine fixture's flush clock follows the frames; a test may drive it by hand instead.
double gManualClock = 0.0;
double ManualClock() { return gManualClock; }

// Each test gets its own data directory, so files never leak between tests.
class PlayerPrefsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    platform::Application::persistentDataPath = dir_;
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    platform::Application::persistentDataPath.clear();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string File() const { return (fs::path(dir_) / PlayerPrefs::kFileName).string(); }

  // Reads one integer straight from the file, bypassing the store; `fallback` when absent.
  int StoredInt(const std::string& key, int fallback = -1) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int value = fallback;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
  }

  // Reads the rows straight from the file, bypassing the store.
  int RowCount() const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
  }

  std::string dir_;
};

TEST_F(PlayerPrefsTest, ValuesReadBackWithTheirTypesAndDefaults) {
  PlayerPrefs::SetInt("FIRSTTIMEOPENING", 0);
  PlayerPrefs::SetFloat("SensitivityValue", 3.0f);
  PlayerPrefs::SetString("playerName", "Ann");
  EXPECT_EQ(PlayerPrefs::GetInt("FIRSTTIMEOPENING", 1), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SensitivityValue"), 3.0f);
  EXPECT_EQ(PlayerPrefs::GetString("playerName"), "Ann");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  // A key read as another type gives the default rather than a reinterpretation.
  EXPECT_EQ(PlayerPrefs::GetInt("SensitivityValue", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("FIRSTTIMEOPENING", "d"), "d");
  EXPECT_TRUE(PlayerPrefs::HasKey("playerName"));
  PlayerPrefs::DeleteKey("playerName");
  EXPECT_FALSE(PlayerPrefs::HasKey("playerName"));
  EXPECT_EQ(PlayerPrefs::GetString("playerName", "none"), "none");
}

TEST_F(PlayerPrefsTest, ClosingAndReopeningBringsEveryValueBack) {
  PlayerPrefs::SetInt("playerMoney", 10000);
  PlayerPrefs::SetInt("negative", -42);
  PlayerPrefs::SetFloat("SmoothnessValue", 0.3f);
  PlayerPrefs::SetString("playerName", "");
  PlayerPrefs::SetString("unicode", "Ærø \xF0\x9F\x98\x80");
  PlayerPrefs::SetString("nul", std::string("a\0b", 3));
  PlayerPrefs::SetInt("deleted", 1);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("deleted");
  PlayerPrefs::Close();  // the deletion is written at close too

  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney"), 10000);
  EXPECT_EQ(PlayerPrefs::GetInt("negative"), -42);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SmoothnessValue"), 0.3f);
  EXPECT_TRUE(PlayerPrefs::HasKey("playerName"));
  EXPECT_EQ(PlayerPrefs::GetString("playerName", "x"), "");
  EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Ærø \xF0\x9F\x98\x80");
  EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
  EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
}

TEST_F(PlayerPrefsTest, KeysWithQuotesAndValuesWithSqlAreStoredAsText) {
  const std::string key = "it's \"quoted\"'); DROP TABLE prefs; --";
  const std::string value = "x'); DELETE FROM prefs; SELECT ('";
  PlayerPrefs::SetString(key, value);
  PlayerPrefs::SetInt("other", 5);
  PlayerPrefs::Close();
  EXPECT_EQ(RowCount(), 2);
  EXPECT_EQ(PlayerPrefs::GetString(key), value);
  EXPECT_EQ(PlayerPrefs::GetInt("other"), 5);
}

TEST_F(PlayerPrefsTest, SavesWriteOnlyChangedKeysAndNothingWhenUnchanged) {
  for (int i = 0; i < 15; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);
  EXPECT_EQ(PlayerPrefs::stats().lastSaveRows, 15);

  // Writing the same values again, as the menus do every frame, changes nothing.
  for (int i = 0; i < 15; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);

  PlayerPrefs::SetInt("k3", 33);
  PlayerPrefs::DeleteKey("k4");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::stats().transactions, 2);
  EXPECT_EQ(PlayerPrefs::stats().lastSaveRows, 2);
  EXPECT_EQ(RowCount(), 14);
}

TEST_F(PlayerPrefsTest, DirtyValuesReachTheFileAtMostOnceASecond) {
  PlayerPrefs::SetInt("a", 1);
  Frames(10);  // 0.2 s
  EXPECT_EQ(PlayerPrefs::stats().transactions, 0);
  Seconds(1.0f);
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);
  EXPECT_EQ(RowCount(), 1);
  // Changing a value every frame still gives one write a second.
  for (int i = 0; i < 100; ++i) {
    PlayerPrefs::SetInt("a", i + 2);
    Frames(1);
  }
  EXPECT_GE(PlayerPrefs::stats().transactions, 2);
  EXPECT_LE(PlayerPrefs::stats().transactions, 3);
  Seconds(3.0f);  // clean again: no further writes
  const int settled = PlayerPrefs::stats().transactions;
  Seconds(3.0f);
  EXPECT_EQ(PlayerPrefs::stats().transactions, settled);
}

TEST_F(PlayerPrefsTest, SceneLoadsAndQuitSaveAtOnce) {
  platform::SceneManager::RegisterScene("Next", [] {});
  PlayerPrefs::SetInt("a", 1);
  platform::SceneManager::LoadScene("Next");
  Frames(1);
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);
  PlayerPrefs::SetInt("b", 2);
  platform::Application::Quit();
  EXPECT_EQ(RowCount(), 2);
}

TEST_F(PlayerPrefsTest, DeleteAllEmptiesTheFileAtTheNextSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::SetInt("b", 2);  // set again after the erase: kept
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  EXPECT_EQ(RowCount(), 1);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndDefaultsAreUsed) {
  PlayerPrefs::SetInt("playerMoney", 500);
  PlayerPrefs::Close();
  {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out << "this is not a database, it was cut off by a crash";
  }
  // A file moved aside earlier is not overwritten by this one.
  { std::ofstream(File() + ".damaged") << "older"; }

  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney", 0), 0);
  EXPECT_EQ(LogCount("is damaged"), 1) << AllLogs();
  EXPECT_TRUE(Logged(File() + ".damaged.1")) << AllLogs();
  std::ifstream older(File() + ".damaged");
  std::string text((std::istreambuf_iterator<char>(older)), {});
  EXPECT_EQ(text, "older");

  // The fresh file works.
  PlayerPrefs::SetInt("playerMoney", 10000);
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney"), 10000);
  EXPECT_EQ(LogCount("is damaged"), 1);
}

TEST_F(PlayerPrefsTest, AFailedSaveIsReportedOnceAndItsChangesAreWrittenLater) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  // Another process holding the file locked makes the next saves fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::Save();
  PlayerPrefs::Save();
  Seconds(2.5f);
  EXPECT_EQ(LogCount("saving to"), 1) << AllLogs();
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);  // memory keeps the value meanwhile
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_EQ(LogCount("saving to"), 1);
}

TEST_F(PlayerPrefsTest, WithoutADataDirectoryTheStoreLivesInMemory) {
  platform::Application::persistentDataPath.clear();
  PlayerPrefs::SetInt("a", 3);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
  EXPECT_EQ(PlayerPrefs::FilePath(), "");
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;

// A file that another process is still setting up (it holds the write lock) is not damaged: it
// stays where it is and this run keeps its preferences in memory.
TEST_F(PlayerPrefsTest, AFileLockedByAnotherWriterIsNotMovedAside) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE unrelated(x)", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney", 7), 7);
  EXPECT_EQ(LogCount("is damaged"), 0) << AllLogs();
  EXPECT_TRUE(Logged("cannot read")) << AllLogs();
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_FALSE(fs::exists(File() + ".damaged"));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

// The earlier failure promised a later write; closing ends that chance, so it says so.
TEST_F(PlayerPrefsTest, ClosingWithChangesThatCannotBeWrittenSaysTheyAreLost) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::Save();
  EXPECT_EQ(LogCount("saving to"), 1) << AllLogs();
  PlayerPrefs::Close();
  EXPECT_EQ(LogCount("were not saved"), 1) << AllLogs();
  EXPECT_TRUE(Logged("dropped 1 key: a")) << AllLogs();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  PlayerPrefs::Close();  // nothing pending: nothing to report
  EXPECT_EQ(LogCount("were not saved"), 1);
}

TEST_F(PlayerPrefsTest, AFileWhoseTableHasAnotherLayoutIsMovedAside) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES('a', 1)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(LogCount("is damaged"), 1) << AllLogs();
  EXPECT_TRUE(fs::exists(File() + ".damaged"));
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

}  // namespace

namespace {

// Another program's hold on the preferences file, as a second SQLite connection.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
  ~OtherProgram() {
    Release();
    sqlite3_close(db_);
  }
  bool Lock() { return sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK; }
  void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

// Locked at start: the run goes on in memory and, once the lock is gone, its changes reach the file
// and the stored values it did not change come in.
TEST_F(PlayerPrefsTest, AStoreLockedAtStartWritesTheRunsChangesOnceTheLockIsGone) {
  PlayerPrefs::SetInt("stored", 5);
  PlayerPrefs::SetInt("changed", 1);
  PlayerPrefs::Close();
  OtherProgram other(File());
  ASSERT_TRUE(other.Lock());

  EXPECT_EQ(PlayerPrefs::GetInt("changed", 0), 0);  // the file cannot be read yet
  EXPECT_EQ(LogCount("once it is free"), 1) << AllLogs();
  PlayerPrefs::SetInt("changed", 2);
  PlayerPrefs::SetInt("new", 3);
  Seconds(3.0f);  // flushes come and go while the lock holds
  EXPECT_EQ(PlayerPrefs::stats().transactions, 0);
  EXPECT_EQ(LogCount("PlayerPrefs"), 1) << AllLogs();

  other.Release();
  Seconds(1.1f);
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);
  EXPECT_TRUE(Logged("is free again")) << AllLogs();
  EXPECT_EQ(StoredInt("changed"), 2);
  EXPECT_EQ(StoredInt("new"), 3);
  EXPECT_EQ(StoredInt("stored"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("stored"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("changed"), 2);
}

// Still locked at close: the final save tries the file again before it gives up.
TEST_F(PlayerPrefsTest, AStoreLockedUntilCloseIsWrittenWhenTheLockGoesDuringTheFinalSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Close();
  OtherProgram other(File());
  ASSERT_TRUE(other.Lock());
  PlayerPrefs::SetInt("a", 2);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Release();
  });
  PlayerPrefs::Close();
  release.join();
  EXPECT_EQ(LogCount("were not saved"), 0) << AllLogs();
  EXPECT_EQ(StoredInt("a"), 2);
}

// The flush interval is wall time: a frame that takes long in wall time but little in frame time
// (a stall, a capped delta) does not hold back the save of what changed before it.
TEST_F(PlayerPrefsTest, ALongFrameDoesNotLengthenTheWindowOfUnsavedChanges) {
  gManualClock = 100.0;
  PlayerPrefs::SetClock(&ManualClock);
  PlayerPrefs::SetInt("a", 1);
  gManualClock += 0.5;
  Frames(1);
  EXPECT_EQ(PlayerPrefs::stats().transactions, 0);
  gManualClock += 2.0;  // one long frame
  Frames(1);
  EXPECT_EQ(PlayerPrefs::stats().transactions, 1);

  // Slow frames of 0.1 s wall: the next change is saved within a second of wall time, though the
  // frames add up to only 0.2 s of frame time.
  PlayerPrefs::SetInt("a", 2);
  int frames = 0;
  while (PlayerPrefs::stats().transactions == 1 && frames < 50) {
    gManualClock += 0.1;
    Frames(1);
    ++frames;
  }
  EXPECT_LE(frames, 11);
  EXPECT_EQ(StoredInt("a"), 2);
}

// What a program that dies while moving a damaged file aside can leave behind: no journal may end
// up beside the fresh store, where SQLite would replay it.
TEST_F(PlayerPrefsTest, NoJournalIsLeftBesideTheFreshStoreWhateverAMoveAsideLeftBehind) {
  struct Case {
    const char* name;
    bool damagedFile;          // a damaged file still in place
    const char* journalAt;     // suffix of the file the journal lies beside
    const char* journalAside;  // where the journal is expected afterwards (null: SQLite may drop it)
  };
  const std::vector<Case> cases = {
      {"a damaged file with its journal", true, "", nullptr},
      {"a journal whose file was moved", false, "", ".damaged"},
      {"a damaged file whose journal was moved first", true, ".damaged", ".damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.damagedFile) std::ofstream(File(), std::ios::binary) << "cut off by a crash";
    std::ofstream(File() + c.journalAt + "-journal", std::ios::binary) << "a journal of the damaged file";

    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(fs::exists(File() + "-journal"));
    if (c.journalAside) { EXPECT_TRUE(fs::exists(File() + std::string(c.journalAside) + "-journal")); }
    EXPECT_EQ(fs::exists(File() + ".damaged"), c.damagedFile);
    EXPECT_EQ(StoredInt("a"), 1);
  }
}

}  // namespace
