#pragma once
// Stored preferences: integer, float and text values by key, kept in memory and made durable in a
// SQLite file under Application::persistentDataPath.
//
// Writes land in memory at once. Only the keys changed since the last save are written, in one
// transaction, on Save(), at most once a second of wall time while anything is dirty (end of frame),
// before a scene load and at quit. With no data directory set the store lives in memory only.
// A file that another program holds locked at start is waited for briefly, then the store runs in
// memory and tries the file again at each flush; the final save at close tries a few times and
// names what it had to drop.
//
// A restart is Close() followed by any use: the store opens again from the file. (A memory-only
// store has nothing to reopen from, so Close() forgets it; tests that restart point
// Application::persistentDataPath at a directory of their own.) An engine reset closes the store.

#include <string>
#include <string_view>

namespace platform {

struct PlayerPrefsStats {
  int transactions = 0;  // committed write transactions since the store was opened
  int rowsWritten = 0;   // rows inserted, replaced or deleted by them
  int lastSaveRows = 0;  // rows written by the most recent save that wrote anything
};

struct PlayerPrefs {
  // A missing key, or one stored with another type, reads as the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Erases every key; the file is emptied at the next save.
  static void DeleteAll();
  // Writes the changed keys now. Nothing is written when nothing changed.
  static void Save();

  // Saves, then closes the store; the next call opens it again from the current data directory.
  static void Close();
  // Path of the preferences file ("" while memory only).
  static std::string FilePath();
  static PlayerPrefsStats stats();
  // The monotonic clock, in seconds, that the flush interval is measured on; null: the steady clock.
  // Tests replace it.
  static void SetClock(double (*seconds)());
  // File name inside the data directory.
  static constexpr const char* kFileName = "playerprefs.sqlite";
};

}  // namespace platform
