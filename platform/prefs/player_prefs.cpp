#include "platform/prefs/player_prefs.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr double kFlushInterval = 1.0;  // wall seconds (monotonic) between automatic saves
// How long SQLite waits for another program's lock: at start, while the game runs (a save must not
// stall a frame for long) and on the final save, which is tried a few times before changes are dropped.
constexpr int kOpenBusyMs = 500;
constexpr int kRunBusyMs = 10;
constexpr int kCloseBusyMs = 500;
constexpr int kCloseAttempts = 3;
constexpr size_t kMaxDroppedNames = 20;  // keys named in the line about dropped changes
constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

double (*gClock)() = nullptr;

double Now() {
  if (gClock) return gClock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

enum class ValueType { Int = 0, Float = 1, String = 2 };

struct Entry {
  ValueType type = ValueType::Int;
  int i = 0;
  float f = 0.0f;
  std::string s;
  bool present = true;  // false: deleted, row removed at the next save
  bool dirty = false;   // changed since the last save
};

// The one store of the process. Entries stay in the map after a delete (as tombstones) until the
// next save, so a per-frame save of unchanged values neither allocates nor writes.
class Store {
 public:
  void Ensure();
  void Close();
  void Save();
  void SaveIfDue();
  Entry* Find(std::string_view key);
  Entry& Slot(std::string_view key);
  void MarkDirty(Entry& e) {
    e.dirty = true;
    anyDirty_ = true;
  }
  void DeleteAll();
  std::string path() const { return path_; }
  PlayerPrefsStats stats;

 private:
  enum class Open { Ok, Damaged, Locked, Failed };
  Open OpenFile(const std::string& path, std::string& why, int busyMs);
  Open LoadRows(std::string& why);
  void Merge(std::map<std::string, Entry, std::less<>>& rows);
  void MoveAside(const std::string& reason);
  void MoveOrphanJournals(const std::string& path);
  bool RetryLocked(int busyMs);
  bool WriteChanges();
  std::string DroppedChanges() const;
  void CloseDb();
  bool Exec(const char* sql);

  bool opened_ = false;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, Entry, std::less<>> entries_;
  bool anyDirty_ = false;
  bool clearAll_ = false;  // every row goes at the next save
  double lastFlush_ = 0.0;
  bool saveErrorLogged_ = false;
  // The file, while another program held it locked when the store opened: the store runs in memory
  // and tries again at each flush, so the run's changes reach the file once the lock is gone.
  std::string lockedPath_;
  double lastOpenTry_ = 0.0;  // when the locked file was last tried (explicit saves wait their turn)
  std::string lastError_;     // why the last write or open failed, for the line about dropped changes
};

Store& S() {
  static Store* store = new Store();
  return *store;
}

class PrefsSubsystem : public Subsystem {
 public:
  void EndOfFrame() override { S().SaveIfDue(); }
  void BeforeSceneLoad() override { S().Save(); }
  void Quit() override { S().Close(); }
  // A reset ends the test's "process": what it wrote is made durable and the store forgotten.
  void Reset() override { S().Close(); }
};

// Registered when this file is linked in, before main, so that a first use of the store from inside
// another subsystem's hook never grows the engine's list while it is being walked.
const bool kRegistered = [] {
  Engine::Get().AddSubsystem(new PrefsSubsystem());
  return true;
}();

bool IsDamageCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT;
}

// Setting up the table fails on a damaged file, or with SQLITE_ERROR on one whose schema is not ours;
// a lock held by another writer, or a read-only file, is no damage and must not move the file aside.
bool IsSchemaDamage(int rc) { return IsDamageCode(rc) || (rc & 0xff) == SQLITE_ERROR; }

bool IsLockCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// A name beside `path` for a damaged file and its journals that overwrites nothing. A journal already
// there without its file (moved first by a run that died before moving the file) is the file's own:
// the file joins it.
std::string FreeAsidePath(const std::string& path) {
  auto taken = [&path](const std::string& p) {
    if (Exists(p)) return true;
    for (const char* suffix : kJournalSuffixes)
      if (Exists(path + suffix) && Exists(p + suffix)) return true;
    return false;
  };
  std::string candidate = path + ".damaged";
  for (int n = 1; taken(candidate); ++n) candidate = path + ".damaged." + std::to_string(n);
  return candidate;
}

// Moves the journals of `path` beside `aside`; false (with the reason) if one is left behind.
bool MoveJournals(const std::string& path, const std::string& aside, std::string& why) {
  for (const char* suffix : kJournalSuffixes) {
    if (!Exists(path + suffix)) continue;
    std::error_code ec;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) {
      why = "cannot move '" + path + suffix + "': " + ec.message();
      return false;
    }
  }
  return true;
}

void Store::Ensure() {
  if (opened_) return;
  opened_ = true;
  lastFlush_ = Now();
  const std::string& dir = Application::persistentDataPath;
  if (dir.empty()) return;  // memory only
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string path = (fs::path(dir) / PlayerPrefs::kFileName).string();
  MoveOrphanJournals(path);
  std::string why;
  switch (OpenFile(path, why, kOpenBusyMs)) {
    case Open::Ok:
    case Open::Failed:  // already reported
      return;
    case Open::Locked:
      lockedPath_ = path;
      lastOpenTry_ = Now();
      lastError_ = why;
      Debug::LogError("PlayerPrefs: cannot read '" + path + "' (" + why +
                      "); preferences are kept in memory and written to it once it is free");
      return;
    case Open::Damaged:
      path_ = path;
      MoveAside(why);
      return;
  }
}

// A journal whose file is gone (the program died while moving a damaged file aside, or the file was
// deleted by hand) would be replayed into the fresh store that SQLite creates in its place.
void Store::MoveOrphanJournals(const std::string& path) {
  if (Exists(path)) return;
  bool any = false;
  for (const char* suffix : kJournalSuffixes) any |= Exists(path + suffix);
  if (!any) return;
  const std::string aside = FreeAsidePath(path);
  std::string why;
  if (!MoveJournals(path, aside, why)) {
    Debug::LogError("PlayerPrefs: a journal without its file lies beside '" + path + "' and could not be moved (" +
                    why + ")");
    return;
  }
  Debug::LogError("PlayerPrefs: a journal without its file lay beside '" + path + "'; moved it beside '" + aside +
                  "' so that it is not replayed into a fresh store");
}

Store::Open Store::OpenFile(const std::string& path, std::string& why, int busyMs) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Debug::LogError("PlayerPrefs: cannot open '" + path + "' (" + (db_ ? sqlite3_errmsg(db_) : "out of memory") +
                    "); preferences are kept in memory only");
    CloseDb();
    return Open::Failed;
  }
  sqlite3_busy_timeout(db_, busyMs);
  path_ = path;
  Open result = LoadRows(why);
  if (result != Open::Ok) {
    CloseDb();
    path_.clear();
    if (result == Open::Failed)
      Debug::LogError("PlayerPrefs: cannot read '" + path + "' (" + why + "); preferences are kept in memory only");
    return result;
  }
  sqlite3_busy_timeout(db_, kRunBusyMs);
  return Open::Ok;
}

// Reads every row; on success merges them under the changes this run has made.
Store::Open Store::LoadRows(std::string& why) {
  auto fail = [&](int rc, const std::string& message) {
    why = message;
    if (IsLockCode(rc)) return Open::Locked;
    return Open::Failed;
  };
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW || result != "ok") {
    if (rc == SQLITE_ROW || IsDamageCode(rc)) {
      why = rc == SQLITE_ROW ? result : sqlite3_errstr(rc);
      return Open::Damaged;
    }
    return fail(rc, sqlite3_errstr(rc));
  }
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
    rc = sqlite3_extended_errcode(db_);
    if (IsSchemaDamage(rc) && !IsLockCode(rc)) return (why = sqlite3_errmsg(db_)), Open::Damaged;
    return fail(rc, sqlite3_errmsg(db_));
  }
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) {
    // SQLITE_ERROR: a table of that name but another layout.
    rc = sqlite3_extended_errcode(db_);
    if (IsSchemaDamage(rc) && !IsLockCode(rc)) return (why = sqlite3_errmsg(db_)), Open::Damaged;
    return fail(rc, sqlite3_errmsg(db_));
  }
  std::map<std::string, Entry, std::less<>> loaded;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const auto* k = static_cast<const char*>(sqlite3_column_blob(rows, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
    Entry e;
    switch (sqlite3_column_int(rows, 1)) {
      case 0:
        e.type = ValueType::Int;
        e.i = static_cast<int>(sqlite3_column_int64(rows, 2));
        break;
      case 1:
        e.type = ValueType::Float;
        // SQLite keeps NaN as NULL; bring it back rather than reading a zero.
        e.f = sqlite3_column_type(rows, 2) == SQLITE_NULL ? std::nanf("")
                                                          : static_cast<float>(sqlite3_column_double(rows, 2));
        break;
      case 2: {
        e.type = ValueType::String;
        const auto* v = static_cast<const char*>(sqlite3_column_blob(rows, 2));
        e.s.assign(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(rows, 2)));
        break;
      }
      default: continue;  // a row this store never writes
    }
    loaded.insert_or_assign(std::move(key), std::move(e));
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) {
    if (IsDamageCode(rc)) return (why = sqlite3_errstr(rc)), Open::Damaged;
    return fail(rc, sqlite3_errstr(rc));
  }
  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
  if (!upsert_ || !erase_) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
  Merge(loaded);
  return Open::Ok;
}

// Stored rows join the store unless this run changed the key (or erased everything) first: a file
// opened late, after a lock, must not undo what the run wrote meanwhile.
void Store::Merge(std::map<std::string, Entry, std::less<>>& rows) {
  if (clearAll_) return;
  for (auto& [key, e] : rows) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.dirty) continue;
    entries_.insert_or_assign(key, std::move(e));
  }
}

// Tries again to open a file that was locked at start; true once it is open.
bool Store::RetryLocked(int busyMs) {
  if (lockedPath_.empty()) return db_ != nullptr;
  const std::string path = lockedPath_;
  lastOpenTry_ = Now();
  std::string why;
  switch (OpenFile(path, why, busyMs)) {
    case Open::Locked: lastError_ = why; return false;
    case Open::Ok:
      lockedPath_.clear();
      Debug::Log("PlayerPrefs: '" + path + "' is free again; this run's preferences are written to it");
      return true;
    case Open::Damaged:
      lockedPath_.clear();
      path_ = path;
      MoveAside(why);
      return db_ != nullptr;
    case Open::Failed: lockedPath_.clear(); return false;
  }
  return false;
}

void Store::MoveAside(const std::string& reason) {
  const std::string path = path_;
  path_.clear();
  // What this run changed stays; what was read from the damaged file is gone with it.
  for (auto it = entries_.begin(); it != entries_.end();) it = it->second.dirty ? std::next(it) : entries_.erase(it);
  const std::string aside = FreeAsidePath(path);
  // The journals go first: a program that dies between the moves then leaves the damaged file with
  // no journal (found damaged again next time), never a journal beside a fresh store.
  std::string why;
  std::error_code ec;
  if (MoveJournals(path, aside, why)) fs::rename(path, aside, ec);
  if (!why.empty() || ec) {
    Debug::LogError("PlayerPrefs: the preferences file '" + path + "' is damaged (" + reason +
                    ") and could not be moved aside (" + (why.empty() ? ec.message() : why) +
                    "); preferences are kept in memory only");
    return;
  }
  Debug::LogError("PlayerPrefs: the preferences file '" + path + "' is damaged (" + reason + "); moved it to '" +
                  aside + "' and started from defaults");
  std::string again;
  OpenFile(path, again, kOpenBusyMs);
}

bool Store::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void Store::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void Store::Close() {
  if (!opened_) return;
  // The last save has no later one to fall back on: it waits longer for a lock and tries again.
  const bool durable = db_ || !lockedPath_.empty();
  for (int attempt = 0; attempt < kCloseAttempts && anyDirty_ && durable; ++attempt) {
    if (!RetryLocked(kCloseBusyMs)) continue;
    sqlite3_busy_timeout(db_, kCloseBusyMs);
    Save();
  }
  if (durable && anyDirty_) {
    const std::string path = db_ ? path_ : lockedPath_;
    Debug::LogError("PlayerPrefs: closing '" + path + "' with changes that were not saved after " +
                    std::to_string(kCloseAttempts) + " tries (" + lastError_ + "); dropped " + DroppedChanges());
  }
  CloseDb();
  entries_.clear();
  path_.clear();
  lockedPath_.clear();
  lastError_.clear();
  anyDirty_ = clearAll_ = false;
  saveErrorLogged_ = false;
  stats = {};
  opened_ = false;
}

// "the erasing of every key and 2 keys: a, b"
std::string Store::DroppedChanges() const {
  std::vector<const std::string*> keys;
  for (const auto& [key, e] : entries_)
    if (e.dirty) keys.push_back(&key);
  std::string text = clearAll_ ? "the erasing of every key" : "";
  if (keys.empty()) return text;
  if (!text.empty()) text += " and ";
  text += std::to_string(keys.size()) + (keys.size() == 1 ? " key: " : " keys: ");
  for (size_t i = 0; i < keys.size() && i < kMaxDroppedNames; ++i) text += (i ? ", " : "") + *keys[i];
  if (keys.size() > kMaxDroppedNames) text += ", ...";
  return text;
}

Entry* Store::Find(std::string_view key) {
  Ensure();
  auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.present) return nullptr;
  return &it->second;
}

Entry& Store::Slot(std::string_view key) {
  Ensure();
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{.present = false}).first;
  return it->second;
}

void Store::DeleteAll() {
  Ensure();
  for (auto& [key, e] : entries_) {
    e.present = false;
    e.dirty = false;
  }
  clearAll_ = true;
  anyDirty_ = true;
}

void Store::SaveIfDue() {
  if (!opened_ || Now() - lastFlush_ < kFlushInterval) return;
  // A file locked at start is tried again even with nothing to write, so that its values come in.
  if (!anyDirty_ && lockedPath_.empty()) return;
  Save();
}

void Store::Save() {
  if (!opened_) return;
  lastFlush_ = Now();
  // Kept dirty until the file is free; tried at most once a flush interval, however often a game saves.
  if (!lockedPath_.empty() && (lastFlush_ - lastOpenTry_ < kFlushInterval || !RetryLocked(kRunBusyMs))) return;
  if (!anyDirty_) return;
  if (db_ && !WriteChanges()) return;  // kept dirty: the next save tries again
  for (auto it = entries_.begin(); it != entries_.end();) {
    it->second.dirty = false;
    it = it->second.present ? std::next(it) : entries_.erase(it);
  }
  anyDirty_ = clearAll_ = false;
}

bool Store::WriteChanges() {
  int rows = 0;
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && clearAll_) {
    ok = Exec("DELETE FROM prefs");
    rows += sqlite3_changes(db_);
  }
  for (auto& [key, e] : entries_) {
    if (!ok) break;
    if (!e.dirty && !(clearAll_ && e.present)) continue;
    sqlite3_stmt* st = e.present ? upsert_ : erase_;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (e.present) {
      sqlite3_bind_int(st, 2, static_cast<int>(e.type));
      if (e.type == ValueType::Int) sqlite3_bind_int64(st, 3, e.i);
      else if (e.type == ValueType::Float) sqlite3_bind_double(st, 3, e.f);
      else sqlite3_bind_text(st, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    ++rows;
  }
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    lastError_ = sqlite3_errmsg(db_);
    if (!saveErrorLogged_)
      Debug::LogError("PlayerPrefs: saving to '" + path_ + "' failed (" + sqlite3_errmsg(db_) +
                      "); the changes stay in memory and are written at the next save");
    saveErrorLogged_ = true;
    Exec("ROLLBACK");
    return false;
  }
  saveErrorLogged_ = false;
  if (rows == 0) return true;
  ++stats.transactions;
  stats.rowsWritten += rows;
  stats.lastSaveRows = rows;
  return true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Entry* e = S().Find(key);
  return e && e->type == ValueType::Int ? e->i : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Entry* e = S().Find(key);
  return e && e->type == ValueType::Float ? e->f : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Entry* e = S().Find(key);
  return e && e->type == ValueType::String ? e->s : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Entry& e = S().Slot(key);
  if (e.present && e.type == ValueType::Int && e.i == value) return;
  e.present = true;
  e.type = ValueType::Int;
  e.i = value;
  S().MarkDirty(e);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Entry& e = S().Slot(key);
  // Bitwise comparison, so that NaN and -0 are stored as set.
  if (e.present && e.type == ValueType::Float && std::bit_cast<uint32_t>(e.f) == std::bit_cast<uint32_t>(value)) return;
  e.present = true;
  e.type = ValueType::Float;
  e.f = value;
  S().MarkDirty(e);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Entry& e = S().Slot(key);
  if (e.present && e.type == ValueType::String && e.s == value) return;
  e.present = true;
  e.type = ValueType::String;
  e.s.assign(value);
  S().MarkDirty(e);
}

bool PlayerPrefs::HasKey(std::string_view key) { return S().Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Entry* e = S().Find(key);
  if (!e) return;
  e->present = false;
  S().MarkDirty(*e);
}

void PlayerPrefs::DeleteAll() { S().DeleteAll(); }

void PlayerPrefs::Save() {
  S().Ensure();
  S().Save();
}

void PlayerPrefs::Close() { S().Close(); }

std::string PlayerPrefs::FilePath() {
  S().Ensure();
  return S().path();
}

PlayerPrefsStats PlayerPrefs::stats() { return S().stats; }

void PlayerPrefs::SetClock(double (*seconds)()) { gClock = seconds; }

}  // namespace platform
