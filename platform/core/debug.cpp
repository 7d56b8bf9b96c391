#include "platform/core/debug.h"

#include <cstddef>
#include <cstdio>

#include "platform/core/gizmos.h"

namespace platform {

namespace {
// Recorded lines are capped in number and in bytes so that long runs, and lines of any length, do not
// grow without bound: past either cap the older half goes. A line longer than kMaxRecordedLine is
// recorded cut (it is printed whole).
constexpr size_t kMaxRecorded = 50000;
constexpr size_t kMaxRecordedBytes = 16u << 20;
constexpr size_t kMaxRecordedLine = 64u << 10;
constexpr std::string_view kCutMark = " [...]";

struct LogState {
  std::vector<LogLine> lines;
  size_t bytes = 0;  // text bytes of `lines`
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
  if (line.text.size() > kMaxRecordedLine) {
    line.text.resize(kMaxRecordedLine - kCutMark.size());
    line.text += kCutMark;
  }
  if (s.lines.size() >= kMaxRecorded || s.bytes + line.text.size() > kMaxRecordedBytes) {
    // Drop the oldest lines until at most half of each cap is left.
    size_t drop = 0;
    while (drop < s.lines.size() &&
           (s.lines.size() - drop > kMaxRecorded / 2 || s.bytes + line.text.size() > kMaxRecordedBytes / 2)) {
      s.bytes -= s.lines[drop].text.size();
      ++drop;
    }
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  s.bytes += line.text.size();
  s.lines.push_back(std::move(line));
}
}  // namespace

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::SetSink(std::function<void(const LogLine&)> sink) { State().sink = std::move(sink); }
void Debug::SetPrinting(bool print) { State().print = print; }
const std::vector<LogLine>& Debug::Lines() { return State().lines; }
void Debug::ClearLines() {
  State().lines.clear();
  State().bytes = 0;
}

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
