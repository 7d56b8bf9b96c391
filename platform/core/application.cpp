/*
 * Keeps the process's quit flag and a list of accepted links. Quit sets the flag and tells the
 * engine's subsystems; OpenURL only records a link that passes its checks, and Reset clears both
 * and restores the default frame rate target.
 */
#include "platform/core/application.h"

#include <algorithm>
#include <cctype>

#include "platform/core/debug.h"
#include "platform/core/engine.h"

namespace platform {

namespace {
struct AppState {
  bool quit = false;
  std::vector<std::string> urls;
};
AppState& S() {
  static AppState* s = new AppState();
  return *s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  // Only s is lowered, so prefix must be given in lower case.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

void Application::Quit() {
  if (S().quit) return;
  // Set before the subsystems are told, so a Quit called from one of them returns at once.
  S().quit = true;
  Engine::Get().QuitSubsystems();
}

bool Application::quitRequested() { return S().quit; }

bool Application::OpenURL(std::string_view url) {
  bool schemeOk = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  bool clean = std::none_of(url.begin(), url.end(),
                            [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
  if (!schemeOk || !clean) {
    Debug::LogError("OpenURL refused: only http and https links are opened");
    return false;
  }
  S().urls.emplace_back(url);
  return true;
}

const std::vector<std::string>& Application::openedURLs() { return S().urls; }

void Application::Reset() {
  S().quit = false;
  S().urls.clear();
  targetFrameRate = -1;
}

}  // namespace platform
