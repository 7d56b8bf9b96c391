/*
 * Prints log lines on the terminal, turning their rich-text tags into ANSI escapes. InstallConsole
 * decides once per stream whether colour is wanted and registers a sink that passes each line
 * through RenderLine. That function walks the text, lets ReadTag recognise tags and keeps the open
 * ones in a Style, from which the escape for the next visible character is built. Tags are removed
 * even when colour is off, so redirected output stays readable.
 */
#include "apps/game/console.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace apps {

namespace {

constexpr std::string_view kReset = "\x1b[0m";

// `sgr` holds just the parameters that go between the escape's opening bracket and its final m.
// Orange and brown use the 256-colour form, as the basic colours have no such entries.
struct NamedColor {
  std::string_view name;
  std::string_view sgr;
};

constexpr std::array<NamedColor, 13> kNamedColors{{{"black", "30"},
                                                   {"red", "31"},
                                                   {"green", "32"},
                                                   {"yellow", "33"},
                                                   {"orange", "38;5;208"},
                                                   {"blue", "34"},
                                                   {"magenta", "35"},
                                                   {"purple", "35"},
                                                   {"cyan", "36"},
                                                   {"white", "37"},
                                                   {"grey", "90"},
                                                   {"gray", "90"},
                                                   {"brown", "38;5;130"}}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The escape parameters of a colour value ("green", "#ff8000", "#ff8000ff"); empty when not a colour.
std::string ColorSgr(std::string_view value) {
  // Names match exactly and in lower case only: "Red" is not a colour.
  for (const NamedColor& c : kNamedColors)
    if (c.name == value) return std::string(c.sgr);
  // Seven characters are the hash and six digits, nine add an alpha pair. Checking the length
  // first also keeps the indexing below in bounds for an empty value.
  if (value.size() != 7 && value.size() != 9) return {};
  if (value[0] != '#') return {};
  int rgb[3];
  for (size_t k = 0; k < 3; ++k) {
    int hi = HexDigit(value[1 + 2 * k]), lo = HexDigit(value[2 + 2 * k]);
    if (hi < 0 || lo < 0) return {};
    // For "#ff8000" the pairs give 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0, hence
    // "38;2;255;128;0".
    rgb[k] = hi * 16 + lo;
  }
  // Alpha must be valid hex but is then dropped, as the escape has no place for it.
  if (value.size() == 9 && (HexDigit(value[7]) < 0 || HexDigit(value[8]) < 0)) return {};
  return "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
}

// Open tags that are in force while rendering, so a closing tag can restore what was before it.
struct Style {
  std::vector<std::string> colors;  // innermost last; the line's base colour (if any) first
  // Counts instead of switches, so closing an inner bold leaves an outer one in force.
  int bold = 0;
  int italic = 0;

  std::string Escape() const {
    // Starting from a reset makes each escape describe the whole style. Closing a tag therefore
    // needs no undo code: what is still open is simply written out again.
    std::string e(kReset);
    if (bold > 0) e += "\x1b[1m";
    if (italic > 0) e += "\x1b[3m";
    if (!colors.empty() && !colors.back().empty()) e += "\x1b[" + colors.back() + "m";
    return e;
  }
};

enum class Tag { None, Color, EndColor, Bold, EndBold, Italic, EndItalic, Size, EndSize };

// Reads a tag at the start of `text` ("<...>"); its length goes to `length`, a colour's escape to `sgr`.
Tag ReadTag(std::string_view text, size_t& length, std::string& sgr) {
  // Expects `text` to begin with the opening bracket. A result of None makes the caller print that
  // bracket as ordinary text, so "a < b" and unknown tags survive.
  size_t close = text.find('>');
  if (close == std::string_view::npos) return Tag::None;
  std::string_view body = text.substr(1, close - 1);
  length = close + 1;
  if (body == "b") return Tag::Bold;
  if (body == "/b") return Tag::EndBold;
  if (body == "i") return Tag::Italic;
  if (body == "/i") return Tag::EndItalic;
  if (body == "/color") return Tag::EndColor;
  if (body == "/size") return Tag::EndSize;
  if (body.starts_with("size=") && body.size() > 5) return Tag::Size;
  if (body.starts_with("color=")) {
    std::string_view value = body.substr(6);
    // The size test keeps a lone quote from being taken for both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    sgr = ColorSgr(value);
    // An unknown colour falls through to None, which leaves the tag visible in the output.
    if (!sgr.empty()) return Tag::Color;
  }
  return Tag::None;
}

bool IsTerminal(std::FILE* f) { return isatty(fileno(f)) == 1; }

}  // namespace

// The order sets the precedence: an explicit mode wins over the environment, and the environment
// over the terminal test. A NO_COLOR that is set but empty does not count.
bool UseColor(ColorMode mode, bool isTerminal, const char* noColor, const char* term) {
  if (mode == ColorMode::Always) return true;
  if (mode == ColorMode::Never) return false;
  if (noColor && *noColor) return false;
  if (term && std::string_view(term) == "dumb") return false;
  return isTerminal;
}

std::string RenderLine(std::string_view text, platform::LogType type, bool color) {
  std::string out;
  out.reserve(text.size() + 32);
  Style style;
  if (type == platform::LogType::Warning) style.colors.push_back("33");
  else if (type == platform::LogType::Error) style.colors.push_back("31");
  // Marks how much of the stack belongs to the log type, so a surplus closing tag cannot remove
  // the yellow of a warning or the red of an error.
  const size_t baseColors = style.colors.size();
  // Escapes are written lazily, before the next visible character, so that tags with nothing
  // between them ("</b></color>") cost one escape, not one each.
  std::string applied(kReset);
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    std::string sgr;
    Tag tag = text[i] == '<' ? ReadTag(text.substr(i), length, sgr) : Tag::None;
    if (tag == Tag::None) {
      if (color) {
        std::string wanted = style.Escape();
        if (wanted != applied) {
          out += wanted;
          applied = std::move(wanted);
        }
      }
      // Copies byte by byte. The style changes only at a tag, so no escape can land inside a
      // multi-byte UTF-8 character.
      out += text[i++];
      continue;
    }
    i += length;
    switch (tag) {
      case Tag::Color: style.colors.push_back(std::move(sgr)); break;
      case Tag::EndColor:
        if (style.colors.size() > baseColors) style.colors.pop_back();
        break;
      case Tag::Bold: ++style.bold; break;
      // Subtracts one only while the count is positive, so a stray closing tag cannot push it
      // below zero.
      case Tag::EndBold: style.bold -= style.bold > 0; break;
      case Tag::Italic: ++style.italic; break;
      case Tag::EndItalic: style.italic -= style.italic > 0; break;
      default: break;  // sizes mean nothing on a terminal
    }
  }
  // Keeps the last style from running into the next line. With colour off `applied` never changes,
  // so nothing is added.
  if (applied != kReset) out += kReset;
  return out;
}

void InstallConsole(ColorMode mode) {
  const char* noColor = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  // Each stream is judged by itself: with stdout redirected to a file, errors on a terminal can
  // still be coloured. The results are captured by value and not looked at again.
  const bool colorOut = UseColor(mode, IsTerminal(stdout), noColor, term);
  const bool colorErr = UseColor(mode, IsTerminal(stderr), noColor, term);
  platform::Debug::SetPrinting(false);
  platform::Debug::SetSink([colorOut, colorErr](const platform::LogLine& line) {
    // Only errors go to stderr; warnings share stdout with ordinary lines.
    const bool error = line.type == platform::LogType::Error;
    std::FILE* stream = error ? stderr : stdout;
    std::string text = RenderLine(line.text, line.type, error ? colorErr : colorOut);
    text += '\n';
    // The newline is already part of the text, so the line goes out in a single call and output
    // from other threads on that stream cannot split it.
    std::fwrite(text.data(), 1, text.size(), stream);
  });
}

}  // namespace apps
