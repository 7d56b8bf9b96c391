#include "platform/core/debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using platform::Debug;

size_t RecordedBytes() {
  size_t bytes = 0;
  for (const platform::LogLine& l : Debug::Lines()) bytes += l.text.size();
  return bytes;
}

class DebugTest : public testsupport::EngineTest {};

// The record of log lines stays bounded in bytes whatever the lines' lengths, keeps the newest line,
// and a line of any length is still printed whole to the sink.
TEST_F(DebugTest, TheRecordedLogIsBoundedInBytes) {
  struct Case {
    const char* name;
    size_t lineLength;
    int lines;
  };
  const std::vector<Case> cases = {
      {"many long lines", 40000, 1000},   // 40 MB in under the line cap
      {"a few huge lines", 5000000, 12},  // 60 MB in lines beyond any sensible length
  };
  constexpr size_t kBound = 16u << 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::ClearLines();
    size_t longestPrinted = 0;
    Debug::SetSink([&](const platform::LogLine& l) { longestPrinted = std::max(longestPrinted, l.text.size()); });
    for (int i = 0; i < c.lines; ++i) {
      std::string text = "line " + std::to_string(i) + " ";
      text.resize(c.lineLength, 'x');
      Debug::Log(text);
      ASSERT_LE(RecordedBytes(), kBound);
    }
    Debug::SetSink(nullptr);
    EXPECT_EQ(longestPrinted, c.lineLength);
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_TRUE(Debug::Lines().back().text.starts_with("line " + std::to_string(c.lines - 1) + " "));
    EXPECT_EQ(Debug::CountContaining("line " + std::to_string(c.lines - 1) + " "), 1);
  }
}

}  // namespace
