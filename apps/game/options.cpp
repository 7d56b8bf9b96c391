/*
 * Turns the argument strings into an Options value or a one-line refusal. ParseOptions walks the
 * arguments with a Parser, whose Option method handles one option per call and moves the shared
 * index past a value it takes from the next argument. The first failure ends the walk with status
 * 2. Rules that span several options, such as the cap on frames, are checked after the walk, so
 * the order of the arguments doesn't matter to them.
 */
#include "apps/game/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace apps {

namespace {

std::string Refuse(std::string_view option, std::string_view value, std::string_view allowed) {
  return std::string(option) + " \"" + std::string(value) + "\" is not allowed: expected " + std::string(allowed);
}

// The whole text must be the number: "30s", " 30" and "" are refused, as are NaN and infinities.
std::optional<double> ParseReal(std::string_view text) {
  // from_chars skips no leading space and stops at the first character it can't use, so comparing
  // ptr with end catches "30s". It does accept "inf" and "nan", which is why isfinite is needed.
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "1.5" stops at the point and is refused. Callers parse into a wide type and check the range
// themselves, so a seed of 4294967296 is read in full and then refused, not wrapped to 0. An
// unsigned T refuses a minus sign.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

struct Parser {
  const std::vector<std::string>& args;
  ParseResult result;
  size_t i = 0;

  bool Fail(std::string message) {
    result.status = 2;
    result.error = std::move(message);
    return false;
  }

  bool Option(std::string_view arg);
};

bool Parser::Option(std::string_view arg) {
  Options& o = result.options;
  if (arg == "--help" || arg == "-h") return o.help = true;
  if (arg == "--progress") return (o.progress = ProgressMode::On), true;
  if (arg == "--no-progress") return (o.progress = ProgressMode::Off), true;
  if (arg == "--realtime") return o.realtime = true;

  std::string_view name = arg;
  std::optional<std::string_view> inlineValue;
  // Splits at the first "=", so "--data-dir=/a=b" gives "/a=b". An empty value after "=" counts as
  // given and is left to the option's own check.
  if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
    name = arg.substr(0, eq);
    inlineValue = arg.substr(eq + 1);
  }
  // Advances i when it takes the next argument, so that the loop in ParseOptions doesn't read it
  // again as an option. It is taken whatever it looks like: "--scene --seed" names a scene
  // "--seed".
  auto value = [&]() -> std::optional<std::string_view> {
    if (inlineValue) return inlineValue;
    if (i + 1 >= args.size()) return std::nullopt;
    return std::string_view(args[++i]);
  };
  static constexpr std::string_view kValued[] = {"--scene", "--seconds",  "--frames", "--dt",
                                                 "--seed",  "--data-dir", "--color",  "--mission"};
  // The name is checked before value() is called, so a mistyped option in last place is reported
  // as unknown rather than as lacking a value.
  bool valued = false;
  for (std::string_view v : kValued) valued |= name == v;
  if (!valued) {
    if (name == "--progress" || name == "--no-progress" || name == "--realtime")
      return Fail(std::string(name) + " takes no value");
    return Fail("unknown argument \"" + std::string(arg) + "\" (see --help)");
  }
  std::optional<std::string_view> v = value();
  if (!v) return Fail("missing value after " + std::string(name));

  if (name == "--scene") {
    if (v->empty()) return Fail(Refuse(name, *v, "a scene name (see --help)"));
    o.scene = *v;
  } else if (name == "--seconds") {
    auto s = ParseReal(*v);
    if (!s || !(*s > 0.0) || *s > kMaxSeconds)
      return Fail(Refuse(name, *v, "a number of seconds greater than 0 and at most 1000000"));
    o.seconds = *s;
  } else if (name == "--frames") {
    auto f = ParseWhole<long long>(*v);
    if (!f || *f < 1 || *f > kMaxFrames) return Fail(Refuse(name, *v, "a whole number from 1 to 100000000"));
    o.frames = *f;
  } else if (name == "--dt") {
    auto d = ParseReal(*v);
    // Bounded below by what a float can step by at all, so that time advances.
    if (!d || !(*d > 0.0) || *d > 1.0 || static_cast<float>(*d) < 1e-6f)
      return Fail(Refuse(name, *v, "seconds per frame greater than 0 (at least 0.000001) and at most 1"));
    o.dt = static_cast<float>(*d);
  } else if (name == "--seed") {
    auto s = ParseWhole<unsigned long long>(*v);
    if (!s || *s > std::numeric_limits<uint32_t>::max())
      return Fail(Refuse(name, *v, "a whole number from 0 to 4294967295"));
    o.seed = static_cast<uint32_t>(*s);
  } else if (name == "--mission") {
    auto m = ParseWhole<long long>(*v);
    if (!m || *m < 1 || *m > kMissionCount) return Fail(Refuse(name, *v, "a mission number from 1 to 100"));
    o.mission = static_cast<int>(*m);
  } else if (name == "--data-dir") {
    if (v->empty()) return Fail(Refuse(name, *v, "a directory path"));
    o.dataDir = *v;
  } else {  // --color
    if (*v == "auto") o.color = ColorMode::Auto;
    else if (*v == "always") o.color = ColorMode::Always;
    else if (*v == "never") o.color = ColorMode::Never;
    else return Fail(Refuse(name, *v, "auto, always or never"));
  }
  return true;
}

}  // namespace

long long Options::FrameBudget() const {
  if (frames >= 0) return frames;
  // A float dt is not exactly the decimal asked for (0.02f is a little under): a relative tolerance
  // keeps 30 s at 0.02 at 1500 frames rather than 1501.
  return static_cast<long long>(std::ceil(seconds / static_cast<double>(dt) * (1.0 - 1e-6)));
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Parser p{args, {}};
  bool framesGiven = false, secondsGiven = false;
  for (; p.i < args.size(); ++p.i) {
    std::string_view arg = args[p.i];
    framesGiven |= arg.starts_with("--frames");
    secondsGiven |= arg.starts_with("--seconds");
    if (!p.Option(arg)) return p.result;
  }
  p.result.options.lengthGiven = framesGiven || secondsGiven;
  if (framesGiven && secondsGiven) {
    p.Fail("--seconds and --frames both given: give one of them");
    return p.result;
  }
  // Seconds and dt can each be within their limits and still ask for too much: 1000000 s at 0.001
  // would be about 1000000000 frames.
  if (p.result.options.FrameBudget() > kMaxFrames) {
    p.Fail("--seconds " + std::to_string(p.result.options.seconds) + " at --dt " + std::to_string(p.result.options.dt) +
           " would take more than 100000000 frames: use a larger --dt");
    return p.result;
  }
  return p.result;
}

}  // namespace apps
