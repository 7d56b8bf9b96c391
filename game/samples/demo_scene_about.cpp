/*
 * Stops time and fills the window at start, then waits for StartDemoScene, which is bound so that
 * it can be called by name.
 */
#include "game/samples/demo_scene_about.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace game {

void DemoSceneAbout::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("StartDemoScene", &DemoSceneAbout::StartDemoScene);
}

void DemoSceneAbout::Start() {
  // Does not depend on the window: time stands still even when aboutWindow is empty.
  platform::Time::timeScale = 0.0f;
  if (txt_title) txt_title->text = title;
  if (txt_content) txt_content->text = "<b>ABOUT:</b> " + about + "\n<b>SETTINGS:</b> " + settings;
  if (aboutWindow) aboutWindow->SetActive(true);
}

void DemoSceneAbout::StartDemoScene() {
  if (aboutWindow) aboutWindow->SetActive(false);
  // Sets 1 outright instead of restoring the scale found at start.
  platform::Time::timeScale = 1.0f;
}

}  // namespace game
