#pragma once
// Console log: one line per call, text unchanged (rich-text markup stays). Tests capture the lines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {

enum class LogType { Log, Warning, Error };

struct LogLine {
  LogType type;
  std::string text;
};

struct Debug {
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  // Where lines go besides the recorded list; the default prints to stdout (errors to stderr).
  static void SetSink(std::function<void(const LogLine&)> sink);
  static void SetPrinting(bool print);
  // Lines recorded since the last ClearLines (always recorded, so tests can read them). The record
  // keeps the newest lines within a bound of lines and of bytes; a very long line is kept cut.
  static const std::vector<LogLine>& Lines();
  static void ClearLines();
  // Number of recorded lines containing `text`.
  static int CountContaining(std::string_view text);
  static bool Contains(std::string_view text) { return CountContaining(text) > 0; }

  // Editor-only debug lines: no-ops unless Gizmos recording is on.
  static void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Color::white(),
                       float duration = 0.0f);
  static void DrawRay(const Vector3& from, const Vector3& dir, const Color& color = Color::white(),
                      float duration = 0.0f);
};

}  // namespace platform
