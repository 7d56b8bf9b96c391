#pragma once
// The runner's console: prints the framework's log lines, turning their rich-text markup (<color=green>,
// <b>, ...) into terminal colours on a terminal and stripping it elsewhere. The recorded lines keep their
// markup; only what is printed changes.

#include <string>
#include <string_view>

#include "apps/game/options.h"
#include "platform/core/debug.h"

namespace apps {

// Whether to colour a stream: Always and Never decide; Auto colours a terminal unless NO_COLOR is set to
// a non-empty value or TERM is "dumb". `noColor` and `term` are the environment values (null: unset).
bool UseColor(ColorMode mode, bool isTerminal, const char* noColor, const char* term);

// `text` with its markup turned into ANSI escapes (color) or removed (no color). Unknown tags such as
// "<int>" are kept as text. With color, warnings default to yellow and errors to red, and the line ends
// with a reset.
std::string RenderLine(std::string_view text, platform::LogType type, bool color);

// Prints every log line from now on: Log and Warning to stdout, Error to stderr, each coloured as
// UseColor decides for its own stream.
void InstallConsole(ColorMode mode);

}  // namespace apps
