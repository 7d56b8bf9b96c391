#pragma once
// A house ad: 0.5 s after it first runs, a panel advertising another game replaces the soldier
// figure; its close button brings the figure back, its game button opens the game's page.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace game {

class GameAd_script : public platform::Behaviour {
 public:
  static constexpr float kShowDelay = 0.5f;  // seconds, scaled

  platform::Ref<platform::GameObject> adpanal;        // may be empty
  platform::Ref<platform::GameObject> soliderObject;  // may be empty
  std::string GameUrl = "https://example.com/";       // the advertised game's page; http or https only

  // Hides the panel and shows the soldier figure.
  void closeButtonPress();
  // Opens `GameUrl` with the platform's link handler and hides the panel; the figure stays hidden.
  void GameButtonPress();

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

 private:
  platform::Routine ShowPanel_();
};

}  // namespace game
