/*
 * Puts a player built from the mission template into the scene and checks the two HUD scripts that
 * tie the saved counts to it. Counts flow from Variables to the labels in every frame tested, to
 * the grenade weapon once after a second, and through the health button back into Variables and
 * the saved preferences. As Variables is shared static state, it is reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/missions/gernade_script.h"
#include "game/missions/health_button_script.h"
#include "game/save/variables.h"
#include "game/scenes/mission_player.h"
#include "platform/core/game_object.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_list.h"
#include "platform/math/quaternion.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;

// The mission player at the origin, and a HUD object for the component under test.
class MissionHudTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetVariables();
    // The template has to be registered before it can be instantiated, and the HUD object comes
    // last so that the player already exists when a script is added to it.
    GameObject* templ = MissionPlayer::RegisterTemplate();
    player = GameObject::Instantiate(*templ, {0, 0, 0}, platform::Quat::identity)->GetComponent<platform::FPSPlayer>();
    hud = Make("HUD");
  }
  void TearDown() override {
    ResetVariables();
    EngineTest::TearDown();
  }
  // Reaches the weapon through the main camera, so it needs the player from SetUp. The result can
  // be null, which the grenade test checks first.
  platform::Weapon* WeaponNumbered(int number) const {
    return platform::CameraControl::OnMainCamera()
        ->weaponObj->GetComponentInChildren<platform::WeaponList>(true)
        ->FindByNumber(number);
  }

  platform::FPSPlayer* player = nullptr;
  GameObject* hud = nullptr;
};

// At 0.96 s the weapon is still empty although the label already shows the total; at 1.06 s it
// holds all 3. The three further seconds would reveal a repeated hand-over.
TEST_F(MissionHudTest, GrenadesAreHandedOverOnceAfterASecond) {
  Variables::totalGernades = 3;
  auto* grenades = hud->AddComponent<Gernade_Script>();
  grenades->RemainingGrenades = Make("Grenade Count")->AddComponent<platform::Text>();
  platform::Weapon* weapon = WeaponNumbered(MissionPlayer::kGrenadeNumber);
  ASSERT_NE(weapon, nullptr);
  Seconds(0.96f);
  EXPECT_EQ(weapon->ammo, 0);
  EXPECT_EQ(grenades->RemainingGrenades->text, "3");
  Seconds(0.1f);
  EXPECT_EQ(weapon->ammo, 3);
  Seconds(3.0f);
  EXPECT_EQ(weapon->ammo, 3);
  Variables::totalGernades = 2;  // one thrown
  Frames(1);
  EXPECT_EQ(grenades->RemainingGrenades->text, "2");
}

// Number 7 matches no weapon, and the ammo of both the rifle and the grenades must stay as it was
// instead of another weapon being filled.
TEST_F(MissionHudTest, NoGrenadeWeaponWarnsAndHandsNothingOver) {
  auto* grenades = hud->AddComponent<Gernade_Script>();
  grenades->weaponNumber = 7;
  Seconds(1.1f);
  EXPECT_TRUE(Logged("no weapon numbered 7")) << AllLogs();
  EXPECT_EQ(WeaponNumbered(MissionPlayer::kRifleNumber)->ammo, 90);
  EXPECT_EQ(WeaponNumbered(MissionPlayer::kGrenadeNumber)->ammo, 0);
}

// The button needs fewer than 100 hit points and at least one pack. So 99.5 with one pack opens
// it, 100.5 does not, and a count of -1 is treated like none, though the label still shows it.
TEST_F(MissionHudTest, HealthButtonOpensOnlyForAHurtPlayerWithAPack) {
  auto* script = hud->AddComponent<HealthButton_Script>();
  script->HealthButton = Make("Health Button")->AddComponent<platform::Button>();
  script->RemainingHealthPacks = Make("Pack Count")->AddComponent<platform::Text>();
  const struct {
    float hitPoints;
    int packs;
    bool interactable;
  } cases[] = {{100, 3, false}, {100.5f, 1, false}, {99.5f, 1, true}, {99.5f, 0, false},
               {20, 2, true},   {20, -1, false},    {0.1f, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hitPoints << " hit points, " << c.packs << " packs");
    player->hitPoints = c.hitPoints;
    Variables::totalHealthPacks = c.packs;
    Frames(1);
    EXPECT_EQ(script->HealthButton->interactable, c.interactable);
    EXPECT_EQ(script->RemainingHealthPacks->text, std::to_string(c.packs));
  }
}

TEST_F(MissionHudTest, UsingTheLastPackHealsAndClosesTheButton) {
  auto* script = hud->AddComponent<HealthButton_Script>();
  auto* button = Make("Health Button")->AddComponent<platform::Button>();
  script->HealthButton = button;
  // The listener is bound by name, so the string has to match the method's name.
  button->onClick.AddListener(*script, "addhealth");
  Variables::totalHealthPacks = 0;
  Frames(1);
  EXPECT_FALSE(button->interactable);  // no pack at start
  Variables::totalHealthPacks = 1;
  player->hitPoints = 99.5f;
  Frames(1);
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(player->hitPoints, 100.0f);
  EXPECT_EQ(Variables::totalHealthPacks, 0);
  // The default of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("totalHealthPacks", -1), 0);  // saved at once
  // The button only closes when the script runs in the next frame; after that a click is refused.
  Frames(1);
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(button->Click());
  player->hitPoints = 50.0f;
  // A direct call goes past the button's state, so the method has to check the count itself: no
  // healing, and no drop to -1.
  script->addhealth();  // called with no pack left
  EXPECT_EQ(player->hitPoints, 50.0f);
  EXPECT_EQ(Variables::totalHealthPacks, 0);
}

}  // namespace
}  // namespace game
