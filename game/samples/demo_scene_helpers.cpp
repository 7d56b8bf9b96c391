/*
 * Opens the window through a delayed call that first saves the current time scale, which closing
 * the window puts back.
 */
#include "game/samples/demo_scene_helpers.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void DemoSceneHelpers::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("GetTimeScale", &DemoSceneHelpers::GetTimeScale);
  table.Bind("ShowInfoWindow", &DemoSceneHelpers::ShowInfoWindow);
  table.Bind("CloseInfoWindow", &DemoSceneHelpers::CloseInfoWindow);
}

void DemoSceneHelpers::Start() { Invoke("GetTimeScale", kOpenDelay); }

void DemoSceneHelpers::GetTimeScale() {
  // Must be read before ShowInfoWindow sets the scale to 0, or closing would restore 0 and leave
  // the scene paused.
  originalTS = platform::Time::timeScale;
  ShowInfoWindow();
}

void DemoSceneHelpers::ShowInfoWindow() {
  if (infoWindow) infoWindow->SetActive(true);
  // Opening the window directly does not save the scale again, so closing restores the one last
  // saved.
  platform::Time::timeScale = 0.0f;
}

void DemoSceneHelpers::CloseInfoWindow() {
  if (infoWindow) infoWindow->SetActive(false);
  platform::Time::timeScale = originalTS;
}

}  // namespace game
