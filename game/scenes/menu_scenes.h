#pragma once
// Registers the menu scenes by name: "Splash" and "MainMenu".

namespace game {

void RegisterMenuScenes();

}  // namespace game
