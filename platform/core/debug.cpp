#include "platform/core/debug.h"

#include <cstdio>
#include <deque>

#include "platform/core/gizmos.h"

namespace platform {

namespace {
// Recorded lines are capped so that long runs do not grow without bound.
constexpr size_t kMaxRecorded = 50000;

struct LogState {
  std::vector<LogLine> lines;
  std::function<void(const LogLine&)> sink;
  bool print = true;
};

LogState& State() {
  static LogState* s = new LogState();
  return *s;
}

void Write(LogType type, std::string_view message) {
  LogState& s = State();
  LogLine line{type, std::string(message)};
  if (s.print) {
    std::FILE* out = type == LogType::Error ? stderr : stdout;
    std::fwrite(line.text.data(), 1, line.text.size(), out);
    std::fputc('\n', out);
  }
  if (s.sink) s.sink(line);
  if (s.lines.size() >= kMaxRecorded) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxRecorded / 2);
  s.lines.push_back(std::move(line));
}
}  // namespace

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::SetSink(std::function<void(const LogLine&)> sink) { State().sink = std::move(sink); }
void Debug::SetPrinting(bool print) { State().print = print; }
const std::vector<LogLine>& Debug::Lines() { return State().lines; }
void Debug::ClearLines() { State().lines.clear(); }

int Debug::CountContaining(std::string_view text) {
  int n = 0;
  for (auto& l : State().lines)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

void Debug::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float) {
  Color saved = Gizmos::color;
  Gizmos::color = color;
  Gizmos::DrawLine(from, to);
  Gizmos::color = saved;
}

void Debug::DrawRay(const Vector3& from, const Vector3& dir, const Color& color, float) {
  Color saved = Gizmos::color;
  Gizmos::color = color;
  Gizmos::DrawRay(from, dir);
  Gizmos::color = saved;
}

}  // namespace platform
