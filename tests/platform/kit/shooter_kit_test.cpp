/*
 * Drives the shooter kit through a test engine and checks what a game would see: health, deaths,
 * shots, targets and camera positions. SetUp points the shared ShooterHooks at the fixture's own
 * records; a test then builds actors, acts through messages, component calls or touch fields,
 * steps time with Frames or Seconds, and reads the records and component state. The table-driven
 * tests get rid of their enemy before the next case, since a leftover one would stand in the same
 * place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/combatant.h"
#include "platform/kit/combatant_registry.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/hit_location.h"
#include "platform/kit/npc_attack.h"
#include "platform/kit/npc_damage.h"
#include "platform/kit/shooter_hooks.h"
#include "platform/kit/touch_controls.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_list.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using namespace platform;

class ShooterKitTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The hooks are shared statics that capture this fixture, so they may run only while it lives.
    // They store names, not pointers, because the enemy may be destroyed before the test reads the
    // record.
    ShooterHooks::enemyKilled = [this](GameObject& e) { kills.push_back(e.name); };
    ShooterHooks::headShotKill = [this](GameObject& e) { headShots.push_back(e.name); };
    ShooterHooks::playerDeathFaded = [this] { deathFades.push_back(Time::time); };
    ShooterHooks::nonReloadingShot = [this](Weapon&) { ++grenadeShots; };
    ShooterHooks::enemyFirstRun = [this](GameObject& e) { firstRuns.push_back(e.name); };
  }

  // An enemy standing at `feet`: a capsule body with damage and a registry entry, and a head sphere
  // that is a body part with a head-shot sound.
  struct Enemy {
    GameObject* object;
    NPCDamage* damage;
    HitLocation* head;
  };
  // The head sphere spans 1.65 to 2.15 above the feet (1.9 plus or minus 0.25). A level shot from
  // height 1.9 therefore meets the head, and one from height 1 meets the body.
  Enemy MakeEnemy(const std::string& name, Vector3 feet, float hitPoints = 100.0f) {
    auto agent = testsupport::MakeCapsuleAgent(name, feet, 0.4f, 1.6f);
    auto* damage = agent.object->AddComponent<NPCDamage>();
    damage->hitPoints = hitPoints;
    agent.object->AddComponent<Combatant>();
    GameObject* head = testsupport::MakeSphere(feet + Vector3(0, 1.9f, 0), 0.25f, name + " Head");
    head->transform().SetParent(&agent.object->transform());
    auto* location = head->AddComponent<HitLocation>();
    location->damageMultiplier = 2.0f;
    // This clip is what makes the part count as a head: without it the same killing hit reports no
    // head shot.
    location->headShotSound = AudioClip::Create("headshot");
    head->AddComponent<AudioSource>();
    return {agent.object, damage, location};
  }

  // A weapon at `from` aiming along +z.
  Weapon* MakeWeapon(Vector3 from, bool reloads = true) {
    auto* w = Make("Weapon", from)->AddComponent<Weapon>();
    w->doReload = reloads;
    // No wait between shots, so a test can empty the weapon in a loop without stepping time. Tests
    // of the rate set their own.
    w->fireRate = 0.0f;
    return w;
  }

  std::vector<std::string> kills, headShots, firstRuns;
  std::vector<float> deathFades;
  int grenadeShots = 0;
};

TEST_F(ShooterKitTest, PlayerDeathFadesToBlackThenCallsTheGameOnce) {
  Time::timeScale = 0.0f;  // left over from a paused scene
  GameObject* player = Make("Player");
  auto* controller = player->AddComponent<FPSPlayer>();
  auto* fade = Make("Fade")->AddComponent<Image>();
  controller->painFadeImage = fade;
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);  // a mission starts unpaused

  // Agents shoot the player by message.
  player->SendMessage("ApplyDamage", 60.0f);
  EXPECT_FLOAT_EQ(controller->hitPoints, 40.0f);
  // Taken just before the killing blow, with no frame between, so it is the moment of death. The
  // 50 exceeds the 40 left; the second 50 must not start another fade.
  const float deathTime = Time::time;
  player->SendMessage("ApplyExplosionDamage", 50.0f);
  player->SendMessage("ApplyDamage", 50.0f);  // a dead player dies once
  EXPECT_TRUE(controller->dead);

  // The checks bracket the fade: half dark at 0.6 s, no call by 0.6 + 0.58 = 1.18 s, one call by
  // 1.22 s.
  Seconds(0.6f);
  EXPECT_TRUE(deathFades.empty());
  EXPECT_NEAR(fade->GetAlpha(), 0.5f, 0.05f);
  Seconds(0.58f);
  EXPECT_TRUE(deathFades.empty());
  Seconds(0.04f);
  ASSERT_EQ(deathFades.size(), 1u);
  EXPECT_NEAR(deathFades[0] - deathTime, FPSPlayer::kDeathFadeSeconds, 0.021f);
  EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.0f);
  EXPECT_EQ(fade->color.r, 0.0f);
  Seconds(2.0f);
  EXPECT_EQ(deathFades.size(), 1u);
}

TEST_F(ShooterKitTest, PlayerHealsUpToTheMaximumButNotOnceDead) {
  auto* controller = Make("Player")->AddComponent<FPSPlayer>();
  Frames(1);
  controller->ApplyDamage(30.0f);
  // 100 - 30 + 10 = 80; the next heal of 100 would give 180 but stops at the maximum.
  controller->Heal(10.0f, false);
  EXPECT_FLOAT_EQ(controller->hitPoints, 80.0f);
  controller->Heal(100.0f, true);
  EXPECT_FLOAT_EQ(controller->hitPoints, 100.0f);
  // At full health a negative hit taken as healing would show as 120, and a NaN would spoil the
  // sum for good, so both must be ignored.
  controller->ApplyDamage(std::numeric_limits<float>::quiet_NaN());
  controller->ApplyDamage(-20.0f);
  EXPECT_FLOAT_EQ(controller->hitPoints, 100.0f);
  controller->ApplyDamage(100.0f);
  controller->Heal(50.0f, false);
  EXPECT_FLOAT_EQ(controller->hitPoints, 0.0f);
}

TEST_F(ShooterKitTest, LookReadsSensitivityAndSmoothingFromTheStoreEveryFrame) {
  PlayerPrefs::SetFloat(FPSPlayer::kSensitivityKey, 2.0f);
  PlayerPrefs::SetFloat(FPSPlayer::kSmoothnessKey, 0.0f);
  GameObject* player = Make("Player");
  auto* controller = player->AddComponent<FPSPlayer>();
  auto* touch = Make("Touch")->AddComponent<TouchControls>();
  Frames(1);
  EXPECT_FLOAT_EQ(controller->sensitivity, 2.0f);

  touch->lookDrag = Vector2(10.0f, 0.0f);
  Frames(1);
  EXPECT_NEAR(player->transform().eulerAngles().y, 20.0f, 1e-3f);  // drag times sensitivity, at once
  EXPECT_EQ(touch->lookDrag, Vector2(0.0f));                       // spent in its frame

  // The settings screen changes the keys while the player runs: the next frame uses them.
  PlayerPrefs::SetFloat(FPSPlayer::kSensitivityKey, 1.0f);
  PlayerPrefs::SetFloat(FPSPlayer::kSmoothnessKey, 0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(controller->sensitivity, 1.0f);
  EXPECT_FLOAT_EQ(controller->smoothing, 0.3f);
  touch->lookDrag = Vector2(10.0f, 0.0f);
  Frames(1);
  const float yaw = player->transform().eulerAngles().y;
  // The target is 20 + 10 x 1 = 30. With smoothing on, one frame covers part of the way, and the
  // three seconds below let it settle.
  EXPECT_GT(yaw, 20.0f);
  EXPECT_LT(yaw, 30.0f);  // smoothed: on its way
  Seconds(3.0f);
  EXPECT_NEAR(player->transform().eulerAngles().y, 30.0f, 0.01f);
}

TEST_F(ShooterKitTest, TouchControlsSupplyTheAxesAndFallBackToInput) {
  Input::SetAxis("Horizontal", 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis(TouchControls::kHorizontal), 0.5f);
  auto* touch = Make("Touch")->AddComponent<TouchControls>();
  touch->moveStick = Vector2(-1.0f, 0.25f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis(TouchControls::kHorizontal), -1.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis(TouchControls::kVertical), 0.25f);
  EXPECT_FALSE(TouchControls::GetButton(TouchControls::kFire));
  touch->fireHeld = true;
  EXPECT_TRUE(TouchControls::GetButton(TouchControls::kFire));
  touch->SetEnabled(false);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis(TouchControls::kHorizontal), 0.5f);
  EXPECT_FALSE(TouchControls::GetButton(TouchControls::kFire));
}

TEST_F(ShooterKitTest, EnemyLoadsAtFirstRunAndItsKillHookRunsOncePerEnemy) {
  // Hits are sent in order to an enemy with 100 hit points. In the last row NaN and -50 are
  // ignored and 99 leaves 1, so it lives.
  struct Case {
    std::vector<float> hits;
    bool killed;
  };
  const Case cases[] = {
      {{99.0f}, false},
      {{100.0f}, true},               // exactly 0 kills
      {{60.0f, 60.0f, 60.0f}, true},  // hits after death change nothing
      {{1000.0f, 9999.0f}, true},
      {{std::numeric_limits<float>::quiet_NaN(), -50.0f, 99.0f}, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    Enemy e = MakeEnemy("Enemy" + std::to_string(i++), {0, 0, 0});
    e.damage->removeBodyDelay = 1.0f;
    Frames(1);
    kills.clear();
    for (float h : c.hits) e.object->SendMessage("ApplyDamage", h);
    EXPECT_EQ(kills.size(), c.killed ? 1u : 0u) << e.object->name;
    EXPECT_EQ(e.damage->dead, c.killed);
    // A dead enemy leaves the registry at once and its body goes after the delay.
    EXPECT_EQ(CombatantRegistry::NearestTarget({0, 1, 0}, "Player", 10.0f) != nullptr, !c.killed);
    // The raw pointer dangles once the body is removed; the Ref turns false instead, which is how
    // the removal is seen.
    Ref<GameObject> body(e.object);
    Seconds(1.1f);
    EXPECT_EQ(static_cast<bool>(body), !c.killed);
    // A survivor must go too, or the registry search of the next case would find it and take a
    // dead enemy for a live one.
    if (body) Object::DestroyImmediate(body.get());
  }
  EXPECT_EQ(firstRuns.size(), std::size(cases));
}

// Each case kills exactly once; what varies is whether the kill is a head shot. A head wound of 10
// x 2 = 20 leaves 80 for the body hit to finish. A blast on the head is doubled and kills, but
// does not count.
TEST_F(ShooterKitTest, HeadShotCountsOnlyForTheNonExplosiveHitThatKills) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, float>> hits;  // "head", "blast" (explosive on the head) or "body"
    bool headShot;
    bool withSound = true;
  };
  const Case cases[] = {
      {"head kill", {{"head", 50.0f}}, true},  // 50 x 2 = 100
      {"head wound, body kill", {{"head", 10.0f}, {"body", 80.0f}}, false},
      {"body kill, then head", {{"body", 100.0f}, {"head", 10.0f}}, false},
      {"blast on the head", {{"blast", 50.0f}}, false},
      {"no sound: not a head", {{"head", 50.0f}}, false, false},
      {"two head kills count once", {{"head", 50.0f}, {"head", 50.0f}}, true},
  };
  for (const Case& c : cases) {
    Enemy e = MakeEnemy(c.name, {0, 0, 0});
    if (!c.withSound) e.head->headShotSound.reset();
    Frames(1);
    headShots.clear();
    kills.clear();
    for (auto [where, amount] : c.hits) {
      if (std::string(where) == "body") e.object->SendMessage("ApplyDamage", amount);
      else
        e.head->gameObject().SendMessage(std::string(where) == "blast" ? "ApplyExplosionDamage" : "ApplyDamage",
                                         amount);
    }
    EXPECT_EQ(kills.size(), 1u) << c.name;
    EXPECT_EQ(headShots.size(), c.headShot ? 1u : 0u) << c.name;
    auto* audio = e.head->GetComponent<AudioSource>();
    EXPECT_EQ(audio->isPlaying(), c.headShot) << c.name;
    Object::DestroyImmediate(e.object);
  }
}

TEST_F(ShooterKitTest, WeaponsFireFromTheirClipOrStraightFromAmmunition) {
  Enemy e = MakeEnemy("Target", {0, 0, 10}, 1000.0f);
  Weapon* rifle = MakeWeapon({0, 1, 0});
  rifle->bulletsPerClip = 2;
  rifle->bulletsLeft = 2;
  rifle->ammo = 3;
  rifle->damage = 10.0f;
  Frames(1);
  // Time stands still in the loop, so reloads have to happen inside Fire, which returns false once
  // clip and ammo are empty.
  int shots = 0;
  while (rifle->Fire()) ++shots;
  EXPECT_EQ(shots, 5);  // 2 in the clip, then reloads of 2 and 1
  EXPECT_EQ(rifle->ammo, 0);
  EXPECT_FLOAT_EQ(e.damage->hitPoints, 950.0f);
  EXPECT_EQ(grenadeShots, 0);

  Weapon* grenades = MakeWeapon({0, 1, 0}, false);
  grenades->ammo = 3;
  grenades->damage = 0.0f;
  while (grenades->Fire()) {}
  EXPECT_EQ(grenades->ammo, 0);
  EXPECT_EQ(grenadeShots, 3);  // once per shot

  // The fire rate holds the next shot back.
  rifle->ammo = 10;
  rifle->fireRate = 0.5f;
  EXPECT_TRUE(rifle->Fire());
  EXPECT_FALSE(rifle->Fire());
  Seconds(0.52f);
  EXPECT_TRUE(rifle->Fire());
}

// The test does not call Fire: the held button makes the weapon shoot during the frames. Half a
// second leaves time for more than the two killing shots, and later ones must add no entries.
TEST_F(ShooterKitTest, HeldFireButtonShootsTheActiveWeaponIntoAHead) {
  MakeEnemy("Target", {0, 0, 10});
  Weapon* rifle = MakeWeapon({0, 1.9f, 0});
  rifle->damage = 25.0f;
  rifle->fireRate = 0.1f;
  auto* touch = Make("Touch")->AddComponent<TouchControls>();
  touch->fireHeld = true;
  Seconds(0.5f);
  touch->fireHeld = false;
  EXPECT_EQ(kills, std::vector<std::string>{"Target"});
  EXPECT_EQ(headShots, std::vector<std::string>{"Target"});  // two head hits of 50 each
}

TEST_F(ShooterKitTest, ExplosionDamagesEachObjectOnceAndNeverCountsAHeadShot) {
  // With 30 hit points one blast of 20 leaves 10. Hitting head and body separately, or doubling
  // for the head, would take at least 40 and kill.
  Enemy near = MakeEnemy("Near", {0, 0, 10}, 30.0f);
  Enemy side = MakeEnemy("Side", {1.5f, 0, 10}, 30.0f);
  Enemy far = MakeEnemy("Far", {10, 0, 10}, 30.0f);
  // The shot meets the near enemy's head. Side, 1.5 from it, is inside the blast; Far, 10 away, is
  // outside.
  Weapon* launcher = MakeWeapon({0, 1.9f, 0}, false);
  launcher->explosive = true;
  launcher->damage = 20.0f;
  launcher->ammo = 1;
  Frames(1);
  ASSERT_TRUE(launcher->Fire());
  // Body and head of one enemy are one object to the blast.
  EXPECT_FLOAT_EQ(near.damage->hitPoints, 10.0f);
  EXPECT_FLOAT_EQ(side.damage->hitPoints, 10.0f);
  EXPECT_FLOAT_EQ(far.damage->hitPoints, 30.0f);
  EXPECT_TRUE(headShots.empty());
}

TEST_F(ShooterKitTest, WeaponListFindsByNumberInListOrderAndSelectsOne) {
  GameObject* root = Make("Weapons");
  auto* list = Make("List")->AddComponent<WeaponList>();
  list->transform().SetParent(&root->transform());
  std::vector<Weapon*> weapons;
  // Number 10 appears twice: a search must return the one earlier in the list, weapons[1].
  for (int number : {1, 10, 10}) {
    Weapon* w = MakeWeapon({0, 0, 0});
    w->weaponNumber = number;
    w->transform().SetParent(&list->transform());
    list->weaponOrder.emplace_back(&w->gameObject());
    weapons.push_back(w);
  }
  // It also takes index 0 and shifts the rest up by one, so SelectWeapon(2) below, which goes by
  // list position, means weapons[1].
  list->weaponOrder.insert(list->weaponOrder.begin(), Ref<GameObject>());  // an empty slot is skipped
  Frames(1);
  EXPECT_EQ(list->FindByNumber(10), weapons[1]);
  EXPECT_EQ(list->FindByNumber(3), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<WeaponList>(), list);
  list->SelectWeapon(2);
  EXPECT_FALSE(weapons[0]->gameObject().activeSelf());
  EXPECT_TRUE(weapons[1]->gameObject().activeSelf());
  // The list has four slots, so 9 is out of range and the selection stays.
  list->SelectWeapon(9);
  EXPECT_EQ(list->currentWeapon, 2);
  // Found again through the camera control on the main camera, as the game's HUD does.
  GameObject* cam = Make("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  auto* control = cam->AddComponent<CameraControl>();
  control->weaponObj = root;
  EXPECT_EQ(CameraControl::OnMainCamera(), control);
  EXPECT_EQ(CameraControl::OnMainCamera()->weaponObj->GetComponentInChildren<WeaponList>(true), list);
}

TEST_F(ShooterKitTest, CameraKeepsToThePlayersEyesUnlessItRidesOnThePlayer) {
  GameObject* player = Make("Player", {2, 0, 3});
  auto* control = Make("Camera")->AddComponent<CameraControl>();
  control->playerObj = player;
  Frames(1);
  EXPECT_EQ(control->transform().position(), Vector3(2, 1.6f, 3));
  // As the player's child it moves with the player and keeps its own offset.
  control->transform().SetParent(&player->transform());
  // The offset adds to the player's new position: 0 + 1 in height and 5 + 0.2 in z. The 1.6 of the
  // unparented camera no longer applies.
  control->transform().SetLocalPosition({0, 1.0f, 0.2f});
  player->transform().SetPosition({5, 0, 5});
  Frames(1);
  EXPECT_EQ(control->transform().position(), Vector3(5, 1.0f, 5.2f));
}

TEST_F(ShooterKitTest, NearestTargetSkipsOwnFactionRangeAndTiesGoToTheEarlier) {
  auto add = [&](const std::string& name, Vector3 at, const std::string& faction) {
    auto* c = Make(name, at)->AddComponent<Combatant>();
    c->faction = faction;
    // With no aim offset, distances run from the objects' own positions: Ally 1, C 3, A and B 5.
    c->aimOffset = Vector3(0.0f);
    return c;
  };
  add("Ally", {1, 0, 0}, "Enemy");
  Combatant* a = add("A", {0, 0, 5}, "Player");
  add("B", {0, 0, -5}, "Player");
  Combatant* c = add("C", {3, 0, 0}, "Player");
  // The second argument is the searcher's own faction, so Ally is passed over although it is
  // nearest.
  EXPECT_EQ(CombatantRegistry::NearestTarget({0, 0, 0}, "Enemy", 100.0f), c);
  c->SetEnabled(false);
  EXPECT_EQ(CombatantRegistry::NearestTarget({0, 0, 0}, "Enemy", 100.0f), a);  // A and B tie
  // The range is inclusive: A at 5 is missed at 4.9 and found at 5.0.
  EXPECT_EQ(CombatantRegistry::NearestTarget({0, 0, 0}, "Enemy", 4.9f), nullptr);
  EXPECT_EQ(CombatantRegistry::NearestTarget({0, 0, 0}, "Enemy", 5.0f), a);
  Object::DestroyImmediate(&a->gameObject());
  EXPECT_EQ(CombatantRegistry::NearestTarget({0, 0, 0}, "Enemy", 100.0f)->name(), "B");
}

TEST_F(ShooterKitTest, EnemyAttackShootsThePlayerInSightAtItsRate) {
  testsupport::MakeFloor();
  GameObject* player = testsupport::MakeCapsuleAgent("Player", {0, 0, 0}).object;
  auto* controller = player->AddComponent<FPSPlayer>();
  player->AddComponent<Combatant>()->faction = "Player";
  Enemy e = MakeEnemy("Shooter", {0, 0, 10});
  auto* attack = e.object->AddComponent<NPCAttack>();
  attack->damage = 5.0f;
  Enemy hidden = MakeEnemy("Hidden", {10, 0, 0});
  auto* blocked = hidden.object->AddComponent<NPCAttack>();
  // The wall at x = 5 crosses the line from Hidden to the player, so that enemy holds its fire
  // although it stands no farther away than Shooter.
  testsupport::MakeWall({5, 0, -2}, {5, 0, 2});
  Seconds(3.05f);
  EXPECT_EQ(attack->shotsFired, 3);
  EXPECT_EQ(blocked->shotsFired, 0);
  EXPECT_FLOAT_EQ(controller->hitPoints, 85.0f);

  e.damage->ApplyDamage(1000.0f);  // the dead do not shoot
  Seconds(2.0f);
  EXPECT_EQ(attack->shotsFired, 3);
}

}  // namespace
