#pragma once
// The runner's command line: parsed strictly, so that a mistyped value is refused with a line that says
// why instead of running something else (or for ever).

#include <cstdint>
#include <string>
#include <vector>

namespace apps {

enum class ColorMode { Auto, Always, Never };
enum class ProgressMode { Auto, On, Off };

// Limits of the numeric options. Seconds and frames are bounded so that a run always ends.
inline constexpr double kMaxSeconds = 1.0e6;
inline constexpr long long kMaxFrames = 100'000'000;
inline constexpr float kDefaultDt = 0.02f;
inline constexpr int kMissionCount = 100;

struct Options {
  std::string scene;      // empty: the first registered scene
  double seconds = 30.0;  // simulated seconds to run, when frames is not given
  long long frames = -1;  // frames to run; negative: derived from seconds
  float dt = kDefaultDt;  // simulated seconds per frame
  uint32_t seed = 1;
  std::string dataDir;  // empty: the user's data home
  ColorMode color = ColorMode::Auto;
  ProgressMode progress = ProgressMode::Auto;
  int mission = 0;           // the game's mission, 1 to 100; 0: the first not yet completed
  bool realtime = false;     // pace the frames to the wall clock instead of running as fast as possible
  bool lengthGiven = false;  // --seconds or --frames was given (else the scene's own default length)
  bool help = false;

  // The number of frames the run takes: `frames`, or enough frames of `dt` to cover `seconds`.
  long long FrameBudget() const;
};

// Outcome of parsing: `status` 0 with the options, or 2 with one line saying what was wrong.
struct ParseResult {
  Options options;
  int status = 0;
  std::string error;
};

// `args` are the arguments after the program name. Accepts "--name value" and "--name=value".
ParseResult ParseOptions(const std::vector<std::string>& args);

}  // namespace apps
