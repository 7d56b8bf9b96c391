/*
 * Keeps the display size and mode in static fields; nothing here touches a real window.
 */
#include "platform/render/screen.h"

namespace platform {

void Screen::SetResolution(int w, int h, bool fullscreen) {
  width = w < 1 ? 1 : w;
  height = h < 1 ? 1 : h;
  fullScreen = fullscreen;
}

void Screen::Reset() {
  width = kDefaultWidth;
  height = kDefaultHeight;
  dpi = 160.0f;
  fullScreen = true;
}

}  // namespace platform
