#include "platform/prefs/player_prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr double kFlushInterval = 1.0;  // seconds of unscaled time between automatic saves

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
  bool OpenFile(const std::string& path, std::string& damage);
  bool LoadRows(std::string& damage);
  void MoveAside(const std::string& reason);
  bool WriteChanges();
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

std::string FreeAsidePath(const std::string& path) {
  std::error_code ec;
  std::string candidate = path + ".damaged";
  for (int n = 1; fs::exists(candidate, ec); ++n) candidate = path + ".damaged." + std::to_string(n);
  return candidate;
}

void Store::Ensure() {
  if (opened_) return;
  opened_ = true;
  lastFlush_ = Time::unscaledTime;
  const std::string& dir = Application::persistentDataPath;
  if (dir.empty()) return;  // memory only
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string path = (fs::path(dir) / PlayerPrefs::kFileName).string();
  std::string damage;
  if (OpenFile(path, damage)) return;
  if (damage.empty()) return;  // could not open at all; already reported
  path_ = path;
  MoveAside(damage);
}

bool Store::OpenFile(const std::string& path, std::string& damage) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Debug::LogError("PlayerPrefs: cannot open '" + path + "' (" + (db_ ? sqlite3_errmsg(db_) : "out of memory") +
                    "); preferences are kept in memory only");
    CloseDb();
    return false;
  }
  path_ = path;
  if (!LoadRows(damage)) {
    CloseDb();
    path_.clear();
    if (damage.empty()) Debug::LogError("PlayerPrefs: cannot read '" + path + "'; preferences are kept in memory only");
    return false;
  }
  return true;
}

bool Store::LoadRows(std::string& damage) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW || result != "ok") {
    damage = rc == SQLITE_ROW ? result : sqlite3_errstr(rc);
    if (rc != SQLITE_ROW && !IsDamageCode(rc)) damage.clear();
    return false;
  }
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
    if (IsSchemaDamage(sqlite3_errcode(db_))) damage = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) {
    // SQLITE_ERROR: a table of that name but another layout.
    if (IsSchemaDamage(sqlite3_errcode(db_))) damage = sqlite3_errmsg(db_);
    return false;
  }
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
    entries_.insert_or_assign(std::move(key), std::move(e));
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) {
    if (IsDamageCode(rc)) damage = sqlite3_errstr(rc);
    entries_.clear();
    return false;
  }
  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
  return upsert_ && erase_;
}

void Store::MoveAside(const std::string& reason) {
  const std::string path = path_;
  path_.clear();
  entries_.clear();
  std::error_code ec;
  const std::string aside = FreeAsidePath(path);
  fs::rename(path, aside, ec);
  if (ec) {
    Debug::LogError("PlayerPrefs: the preferences file '" + path + "' is damaged (" + reason +
                    ") and could not be moved aside (" + ec.message() + "); preferences are kept in memory only");
    return;
  }
  // A journal left beside the damaged file would otherwise be replayed into the fresh one.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code jec;
    if (fs::exists(path + suffix, jec)) fs::rename(path + suffix, aside + suffix, jec);
  }
  Debug::LogError("PlayerPrefs: the preferences file '" + path + "' is damaged (" + reason + "); moved it to '" +
                  aside + "' and started from defaults");
  std::string again;
  OpenFile(path, again);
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
  Save();
  // A failed save promised a later one; there is none after closing.
  if (db_ && anyDirty_)
    Debug::LogError("PlayerPrefs: closing '" + path_ + "' with changes that were not saved; they are lost");
  CloseDb();
  entries_.clear();
  path_.clear();
  anyDirty_ = clearAll_ = false;
  saveErrorLogged_ = false;
  stats = {};
  opened_ = false;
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
  if (!anyDirty_ || Time::unscaledTime - lastFlush_ < kFlushInterval) return;
  Save();
}

void Store::Save() {
  if (!opened_ || !anyDirty_) return;
  lastFlush_ = Time::unscaledTime;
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
  if (e.present && e.type == ValueType::Float && std::memcmp(&e.f, &value, sizeof value) == 0) return;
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

}  // namespace platform
