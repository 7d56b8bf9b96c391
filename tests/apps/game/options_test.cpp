/*
 * Feeds argument lists straight to ParseOptions and checks the status, the error text and the
 * parsed values. Refused input must give status 2 and a one-line message, accepted input status 0
 * and filled options. The frame budget is derived from the seconds and the frame time, or given
 * directly, and has a test of its own because float rounding can shift it by one.
 */
#include "apps/game/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using apps::ParseOptions;

// The arguments are given without a program name, as ParseOptions takes them.
struct BadCase {
  std::vector<std::string> args;
  std::string message;  // a part of the one line that must name the option, the value and the rule
};

TEST(RunnerOptions, RefusesBadValuesWithStatusTwoAndALineSayingWhy) {
  // Many values sit just past a limit. 4294967296 is one more than a 32-bit seed can hold,
  // 99999999999999999999 does not fit in 64 bits, and 1e400 is too large for a double. A dt of
  // 1e-45 is refused although it is above zero. Some pairs are refused for their combination:
  // 1000000 seconds and a dt of 0.001 are each within range, but together they make 1000000000
  // frames, ten times the limit.
  const std::vector<BadCase> cases = {
      {{"--seconds", "nan"}, "--seconds \"nan\" is not allowed: expected a number of seconds greater than 0"},
      {{"--seconds", "inf"}, "--seconds \"inf\""},
      {{"--seconds", "-5"}, "--seconds \"-5\""},
      {{"--seconds", "0"}, "--seconds \"0\""},
      {{"--seconds", "1e400"}, "--seconds \"1e400\""},
      {{"--seconds", "2000000"}, "at most 1000000"},
      {{"--seconds", "ten"}, "--seconds \"ten\""},
      {{"--seconds", "30s"}, "--seconds \"30s\""},
      {{"--seconds", ""}, "--seconds \"\""},
      {{"--frames", "0"}, "--frames \"0\" is not allowed: expected a whole number from 1 to 100000000"},
      {{"--frames", "2.5"}, "--frames \"2.5\""},
      {{"--frames", "-1"}, "--frames \"-1\""},
      {{"--frames", "99999999999999999999"}, "--frames \"99999999999999999999\""},
      {{"--dt", "0"}, "--dt \"0\" is not allowed: expected seconds per frame greater than 0"},
      {{"--dt", "1.5"}, "--dt \"1.5\""},
      {{"--dt", "-0.02"}, "--dt \"-0.02\""},
      {{"--dt", "nan"}, "--dt \"nan\""},
      {{"--dt", "1e-45"}, "--dt \"1e-45\""},
      {{"--seed", "-1"}, "--seed \"-1\" is not allowed: expected a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "--seed \"4294967296\""},
      {{"--seed", "1.5"}, "--seed \"1.5\""},
      {{"--seed", "abc"}, "--seed \"abc\""},
      {{"--color", "sometimes"}, "--color \"sometimes\" is not allowed: expected auto, always or never"},
      {{"--scene="}, "--scene \"\""},
      {{"--data-dir", ""}, "--data-dir \"\""},
      {{"--seconds"}, "missing value after --seconds"},
      {{"--seconds", "10", "--frames", "5"}, "--seconds and --frames both given"},
      {{"--seconds", "1000000", "--dt", "0.001"}, "more than 100000000 frames"},
      {{"--progress=yes"}, "--progress takes no value"},
      {{"--fast"}, "unknown argument \"--fast\""},
      {{"Battle"}, "unknown argument \"Battle\""},
  };
  for (const BadCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    apps::ParseResult r = ParseOptions(c.args);
    EXPECT_EQ(r.status, 2) << joined;
    // The table holds just a part of the message, so the search accepts text around it; a failure
    // prints the whole error.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << joined << "-> " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
  }
}

// Mixes "--name value" with "--name=value" in one call, and uses the largest seed, 4294967295, to
// show that the upper limit itself is allowed.
TEST(RunnerOptions, AcceptsGoodValuesInBothSpellings) {
  apps::ParseResult r = ParseOptions({"--scene", "Empty", "--seconds=12.5", "--dt", "0.01", "--seed", "4294967295",
                                      "--data-dir=/tmp/x", "--color", "never", "--no-progress"});
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.options.scene, "Empty");
  EXPECT_DOUBLE_EQ(r.options.seconds, 12.5);
  EXPECT_FLOAT_EQ(r.options.dt, 0.01f);
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.color, apps::ColorMode::Never);
  EXPECT_EQ(r.options.progress, apps::ProgressMode::Off);
  // 12.5 s at 0.01 s a frame is 1250 frames. As a float 0.01 is slightly small, so simply rounding
  // the quotient up would give 1251.
  EXPECT_EQ(r.options.FrameBudget(), 1250);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

TEST(RunnerOptions, FrameBudgetCoversTheSecondsAskedWithoutAnExtraFrame) {
  struct Case {
    std::vector<std::string> args;
    long long frames;
  };
  // A part of a frame counts as a whole one: 0.03 s at the default 0.02 is 1.5 frames and gives 2,
  // and 0.01 s gives 1. For the defaults, 30 divided by 0.02f is slightly above 1500, which must
  // still give 1500.
  const std::vector<Case> cases = {
      {{}, 1500},  // 30 s at 0.02: 0.02f is a little under 0.02, which must not add a frame
      {{"--seconds", "0.01"}, 1},
      {{"--seconds", "0.03"}, 2},
      {{"--seconds", "1", "--dt", "1"}, 1},
      {{"--frames", "7"}, 7},
  };
  for (const Case& c : cases) {
    apps::ParseResult r = ParseOptions(c.args);
    ASSERT_EQ(r.status, 0) << r.error;
    // The label reads two arguments, so a case here needs either none or at least two.
    EXPECT_EQ(r.options.FrameBudget(), c.frames) << (c.args.empty() ? "defaults" : c.args[0] + " " + c.args[1]);
  }
}

}  // namespace
