/*
 * Builds the splash scene's objects: two text labels under one canvas, and a separate object whose
 * SplashScreen component is handed both labels and the fading time.
 */
#include "game/scenes/splash_scene.h"

#include "game/menus/splash_screen.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace game {

namespace {

platform::Text* MakeText(platform::GameObject& parent, const char* name, const char* shown) {
  platform::GameObject* go = platform::GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  auto* text = go->AddComponent<platform::Text>();
  text->text = shown;
  return text;
}

}  // namespace

SplashScreen* SplashScene::Build(float fadingTime) {
  platform::GameObject* canvas = platform::GameObject::Create("Canvas");
  platform::Text* title = MakeText(*canvas, "SplashText", "Vandrel");
  platform::Text* subtitle = MakeText(*canvas, "SplashText1", "A game of squads and cover");
  // The component's fields are filled only after AddComponent has returned, so nothing that runs
  // inside that call can rely on them.
  auto* splash = platform::GameObject::Create("Splash")->AddComponent<SplashScreen>();
  splash->splashText = title;
  splash->splashText1 = subtitle;
  splash->fadingTime = fadingTime;
  return splash;
}

}  // namespace game
