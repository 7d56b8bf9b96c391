#include "game/ads/game_ad_script.h"

#include "platform/core/application.h"
#include "platform/core/game_object.h"

namespace game {

namespace {
void SetShown(const platform::Ref<platform::GameObject>& go, bool shown) {
  if (platform::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void GameAd_script::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("closeButtonPress", &GameAd_script::closeButtonPress);
  table.Bind("GameButtonPress", &GameAd_script::GameButtonPress);
}

void GameAd_script::Start() { StartCoroutine(ShowPanel_()); }

platform::Routine GameAd_script::ShowPanel_() {
  co_await platform::WaitForSeconds(kShowDelay);
  SetShown(adpanal, true);
  SetShown(soliderObject, false);
}

void GameAd_script::closeButtonPress() {
  SetShown(adpanal, false);
  SetShown(soliderObject, true);
}

void GameAd_script::GameButtonPress() {
  // The link handler opens web links only, never through a shell, and says so when it refuses.
  platform::Application::OpenURL(GameUrl);
  SetShown(adpanal, false);
}

}  // namespace game
