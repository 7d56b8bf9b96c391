/*
 * Pins the exact text of the log helpers, colour markup included, since a substring match would
 * miss a stray space or a changed tag. Each call goes through the debug log, and OnlyLine then
 * takes back the single line it wrote.
 */
#include "agents/core/log.h"

#include <functional>
#include <string>

#include "agents/core/utils.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Debug;
using platform::LogType;

class LogTest : public testsupport::EngineTest {
 protected:
  // The one line a call wrote; fails the test when it wrote none or several.
  std::string OnlyLine() {
    EXPECT_EQ(Debug::Lines().size(), 1u) << AllLogs();
    // The size check above does not stop the test when it fails, so front() must not be reached
    // with an empty log.
    if (Debug::Lines().empty()) return {};
    EXPECT_EQ(Debug::Lines().front().type, LogType::Log);
    return Debug::Lines().front().text;
  }
};

struct LineCase {
  const char* what;
  std::function<void()> write;
  const char* expected;
};

TEST_F(LogTest, EachOperationWritesItsExactLineAtTheInformationLevel) {
  // The object's name appears in the LogBot line, between the square brackets.
  platform::GameObject* bot = Make("Grunt 7");
  const LineCase cases[] = {
      {"Log", [] { vandrel::Log("x"); }, "<color=green><b>{VANDREL} </b></color>x"},
      {"Log2", [] { vandrel::Log2("Brain", "x"); },
       "<color=green><b>{VANDREL} </b></color><color=blue><b>{Brain} </b></color>x"},
      {"LogWarning", [] { vandrel::LogWarning("Object Pool", "x"); },
       "<color=green><b>{VANDREL} </b></color><color=red><b>{WARNING}{Object Pool} </b></color>x"},
      {"LogBot", [bot] { vandrel::LogBot(*bot, "x"); },
       "<color=green><b>{} </b></color><color=blue><b>{BOT THINK} </b></color><b>[Grunt 7]:</b> x"},
      {"empty tag", [] { vandrel::Log2("", "x"); },
       "<color=green><b>{VANDREL} </b></color><color=blue><b>{} </b></color>x"},
      {"Utils forwards", [] { vandrel::Utils::LogWarning("Brain", "y"); },
       "<color=green><b>{VANDREL} </b></color><color=red><b>{WARNING}{Brain} </b></color>y"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // OnlyLine accepts exactly one line, so the previous case's line has to go first.
    Debug::ClearLines();
    c.write();
    EXPECT_EQ(OnlyLine(), c.expected);
  }
}

TEST_F(LogTest, CallerTextIsInsertedUnchanged) {
  // Markup, braces and line breaks in the caller's text pass through; nothing is appended.
  vandrel::Log2("A}{B", "<b>m</b>\n{}");
  // The tag A}{B placed between the helper's own braces reads {A}{B}, and the {} in the message is
  // not taken as a placeholder.
  EXPECT_EQ(OnlyLine(), "<color=green><b>{VANDREL} </b></color><color=blue><b>{A}{B} </b></color><b>m</b>\n{}");
}

}  // namespace
