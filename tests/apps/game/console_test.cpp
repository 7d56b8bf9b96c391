/*
 * Checks the two console functions as plain calls, with no real terminal involved. UseColor
 * decides from the mode, the kind of output and two environment values whether to colour, and
 * RenderLine turns a log line's markup into escape codes or removes it. Both tests are tables, and
 * the rendering one passes the same text through both outcomes of that decision.
 */
#include "apps/game/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using apps::ColorMode;
using platform::LogType;

// An explicit mode wins over everything: Always colours even with no terminal, NO_COLOR set and a
// dumb TERM. Auto needs a terminal and gives way to NO_COLOR=1 or a dumb TERM, while an unset TERM
// does not prevent colour.
TEST(RunnerConsole, ColourOnlyOnATerminalUnlessAskedAndNeverWithNoColor) {
  struct Case {
    ColorMode mode;
    bool terminal;
    const char* noColor;
    const char* term;
    bool colour;
  };
  const std::vector<Case> cases = {
      {ColorMode::Auto, true, nullptr, "xterm", true}, {ColorMode::Auto, false, nullptr, "xterm", false},
      {ColorMode::Auto, true, "1", "xterm", false},    {ColorMode::Auto, true, "", "xterm", true},
      {ColorMode::Auto, true, nullptr, "dumb", false}, {ColorMode::Auto, true, nullptr, nullptr, true},
      {ColorMode::Always, false, "1", "dumb", true},   {ColorMode::Never, true, nullptr, "xterm", false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(apps::UseColor(c.mode, c.terminal, c.noColor, c.term), c.colour) << "case " << i;
  }
}

// A change of style is written as a reset followed by the whole new style, bold or italic before
// colour, so no earlier attribute leaks in. It is written when text follows: after "gone" comes
// just the final reset, not the error colour again. The hex colour ff8000 becomes 255;128;0. A
// size tag vanishes without an escape, and an unknown colour's opening tag stays as text although
// its closing tag is dropped.
TEST(RunnerConsole, MarkupBecomesEscapesOrIsStripped) {
  struct Case {
    std::string text;
    LogType type;
    std::string plain;
    std::string coloured;
  };
  const std::vector<Case> cases = {
      {"no markup", LogType::Log, "no markup", "no markup"},
      {"<color=green><b>{VANDREL} </b></color>ready", LogType::Log, "{VANDREL} ready",
       "\x1b[0m\x1b[1m\x1b[32m{VANDREL} \x1b[0mready"},
      {"<color=#ff8000>hot</color>", LogType::Log, "hot", "\x1b[0m\x1b[38;2;255;128;0mhot\x1b[0m"},
      {"a <i>b</i> <size=20>c</size>", LogType::Log, "a b c", "a \x1b[0m\x1b[3mb\x1b[0m c"},
      // Nested colours: closing the inner one brings the outer one back.
      {"<color=red>a<color=blue>b</color>c</color>", LogType::Log, "abc",
       "\x1b[0m\x1b[31ma\x1b[0m\x1b[34mb\x1b[0m\x1b[31mc\x1b[0m"},
      // Warnings and errors have a base colour that an unmatched closing tag does not remove.
      {"low </color>ammo", LogType::Warning, "low ammo", "\x1b[0m\x1b[33mlow ammo\x1b[0m"},
      {"<b>gone</b>", LogType::Error, "gone", "\x1b[0m\x1b[1m\x1b[31mgone\x1b[0m"},
      // What is not markup is text.
      {"List<int> a < b, <color=nope>x</color>", LogType::Log, "List<int> a < b, <color=nope>x",
       "List<int> a < b, <color=nope>x"},
      {"<b>unclosed", LogType::Log, "unclosed", "\x1b[0m\x1b[1munclosed\x1b[0m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(apps::RenderLine(c.text, c.type, false), c.plain) << c.text;
    EXPECT_EQ(apps::RenderLine(c.text, c.type, true), c.coloured) << c.text;
  }
}

}  // namespace
