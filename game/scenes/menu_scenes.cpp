/*
 * Pairs each menu scene's name with a builder lambda, which drops the manager that the main menu's
 * Build returns.
 */
#include "game/scenes/menu_scenes.h"

#include "game/scenes/main_menu_scene.h"
#include "game/scenes/splash_scene.h"
#include "platform/core/scene_manager.h"

namespace game {

void RegisterMenuScenes() {
  platform::SceneManager::RegisterScene(SplashScene::kName, [] { SplashScene::Build(); });
  platform::SceneManager::RegisterScene(MainMenuScene::kName, [] { MainMenuScene::Build(); });
}

}  // namespace game
