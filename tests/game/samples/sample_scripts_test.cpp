// The small sample scripts: health and speech message receivers, the demo windows, the sample gun,
// the timed effect and the random speed.

#include <string>

#include "agents/combat/health.h"
#include "agents/core/agent_builder.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/attacker_info.h"
#include "agents/sense/identity.h"
#include "game/samples/custom_send_message_test.h"
#include "game/samples/demo_scene_about.h"
#include "game/samples/demo_scene_helpers.h"
#include "game/samples/play_effect_timed.h"
#include "game/samples/sample_player_shoot_script.h"
#include "game/samples/set_random_move_speed.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;

class SampleScriptsTest : public testsupport::EngineTest {};

TEST_F(SampleScriptsTest, HealthMessagesAreLoggedWithTheObjectsName) {
  GameObject* dummy = vandrel::AgentBuilder("Dummy")
                          .With<vandrel::Health>([](vandrel::Health& h) {
                            // The events name their receivers by string, so a renamed method in
                            // CustomSendMessageTest would still compile and only show up here, as
                            // a missing log line.
                            h.customScriptEvents.functionOnHit = "IGotHit";
                            h.customScriptEvents.functionOnHealthRegen = "IAmRegeneratingHealth";
                            h.healthRegenRate = 1.0f;
                          })
                          .With<game::CustomSendMessageTest>()
                          .Build();
  Frames(1);
  // Damage of 12.5 also pins the number format in the message: one decimal, no trailing zeros.
  dummy->GetComponent<vandrel::Health>()->TakeDamage(12.5f);
  EXPECT_EQ(LogCount("Dummy: I'm hit! 12.5 damage!"), 1) << AllLogs();
  Seconds(2.5f);
  // Regeneration repeats, so at least one line is required instead of an exact count.
  EXPECT_GE(LogCount("Dummy: I'm regen health!"), 1) << AllLogs();
}

TEST_F(SampleScriptsTest, TheAboutWindowHoldsTheSceneUntilStartAndOnlyThenTheInfoWindowOpens) {
  GameObject* about = Make("About Window");
  GameObject* info = Make("Info Window");
  info->SetActive(false);
  GameObject* ui = Make("Demo UI");
  auto* a = ui->AddComponent<game::DemoSceneAbout>();
  a->title = "Dialogue";
  a->about = "Walk up to the guard.";
  a->settings = "Keys 1 to 4 answer.";
  a->txt_title = Make("Title")->AddComponent<platform::Text>();
  a->txt_content = Make("Content")->AddComponent<platform::Text>();
  a->aboutWindow = about;
  auto* h = ui->AddComponent<game::DemoSceneHelpers>();
  h->infoWindow = info;
  // The title, texts and windows are assigned before this frame because DemoSceneAbout fills in
  // the texts and stops time when it first runs.
  Frames(1);
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  EXPECT_EQ(a->txt_title->text, "Dialogue");
  EXPECT_EQ(a->txt_content->text, "<b>ABOUT:</b> Walk up to the guard.\n<b>SETTINGS:</b> Keys 1 to 4 answer.");
  EXPECT_TRUE(about->activeSelf());

  // At 0.02 s each, 50 frames would make a full second, far more than the 0.15 s that opens the
  // info window once time runs. Only the zero time scale can be holding it back.
  Frames(50);
  EXPECT_FALSE(info->activeSelf()) << "scheduled calls wait while the scene stands still";
  a->StartDemoScene();
  EXPECT_FALSE(about->activeSelf());
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  // The info window stops time again when it opens, so the scene stays still until
  // CloseInfoWindow.
  Seconds(0.15f);
  EXPECT_TRUE(info->activeSelf());
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  h->CloseInfoWindow();
  EXPECT_FALSE(info->activeSelf());
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
}

// A shooter of faction "Blue" with a muzzle 1 unit up, and optionally a pool of `copies` bullets.
class ShootTest : public testsupport::EngineTest {
 protected:
  // The copies argument matters only with a pool. The gun's fields are set before any frame runs,
  // so it finds its bullet type and muzzle at its first frame.
  void Build(bool withPool, int copies = 3) {
    bullet = GameObject::CreateTemplate("Bullet");
    bullet->AddComponent<vandrel::AttackerInfo>();
    if (withPool) {
      auto* pool = Make("Object Pool")->AddComponent<vandrel::ObjectPool>();
      // Keeps the pool at its fixed size; otherwise it could grow and the gun would never run dry.
      pool->autoInstantiateIfFull = false;
      vandrel::ObjectPool::ObjectsToPool slot;
      slot.PoolObject = bullet;
      slot.AmountToPool = copies;
      pool->objectsToPool.push_back(slot);
    }
    shooter = Make("Shooter", {2, 0, 0});
    shooter->AddComponent<vandrel::Identity>()->faction = "Blue";
    GameObject* muzzle = Make("Muzzle", {2, 1, 0});
    // The muzzle keeps its world position when it is attached. Were (2, 1, 0) taken as an offset
    // from the shooter at x = 2, bullets would appear at x = 4 instead of the 2 checked below.
    muzzle->transform().SetParent(&shooter->transform());
    gun = shooter->AddComponent<game::SamplePlayerShootScript>();
    gun->bulletType = bullet;
    gun->shootPosition = &muzzle->transform();
  }
  // Counts bullets in play only: the template and the copies waiting in the pool carry
  // AttackerInfo too, yet the count is 0 before the first shot.
  int ActiveBullets() const { return static_cast<int>(platform::FindObjectsOfType<vandrel::AttackerInfo>().size()); }

  GameObject* bullet = nullptr;
  GameObject* shooter = nullptr;
  game::SamplePlayerShootScript* gun = nullptr;
};

TEST_F(ShootTest, FiresPooledBulletsWhileFireIsHeldUntilThePoolIsDry) {
  Build(/*withPool=*/true, 3);
  Seconds(0.5f);
  EXPECT_EQ(ActiveBullets(), 0) << "Fire1 not held";
  platform::Input::SetButton("Fire1", true);
  // Short enough to hold a single shot, so the loop below inspects exactly one bullet.
  Seconds(0.21f);
  ASSERT_EQ(ActiveBullets(), 1);
  for (vandrel::AttackerInfo* info : platform::FindObjectsOfType<vandrel::AttackerInfo>()) {
    EXPECT_EQ(info->transform().position(), platform::Vector3(2, 1, 0));
    EXPECT_EQ(info->attackerFaction, "Blue");
    EXPECT_EQ(info->attacker.get(), shooter);
  }
  // Nothing returns bullets to the pool here, so the three copies stay out and later shots find
  // none.
  Seconds(1.0f);
  EXPECT_EQ(ActiveBullets(), 3) << "a dry pool skips the shot";
}

TEST_F(ShootTest, WithoutAPoolItSaysSoAndNeverFires) {
  Build(/*withPool=*/false);
  platform::Input::SetButton("Fire1", true);
  Seconds(1.0f);
  // A single line after a whole second with fire held: the missing pool is reported once, not at
  // every check.
  EXPECT_EQ(LogCount("No object pool detected!"), 1);
  EXPECT_FALSE(gun->IsInvoking("CheckFire"));
  EXPECT_EQ(ActiveBullets(), 0);
}

TEST_F(SampleScriptsTest, PlayEffectTimedPlaysAtItsIntervalOnlyWithABuilder) {
  GameObject* torch = Make("Torch");
  torch->AddComponent<vandrel::EffectsBuilder>();
  auto* timed = torch->AddComponent<game::PlayEffectTimed>();
  // An unknown name makes each attempt to play visible as a log line, so plays can be counted
  // without a real effect.
  timed->effectName = "no such effect";
  GameObject* bare = Make("Bare");
  auto* idle = bare->AddComponent<game::PlayEffectTimed>();
  // The interval keeps its default, at which 1.1 s holds two plays.
  Seconds(1.1f);
  EXPECT_EQ(LogCount("'no such effect' does not exist"), 2) << AllLogs();
  EXPECT_FALSE(idle->IsInvoking("PlayEffect"));
}

TEST_F(SampleScriptsTest, SetRandomMoveSpeedDrawsWithinItsRange) {
  struct Case {
    float minSpd, maxSpd;
  };
  // The first range can only be checked by its bounds, since the draw is random. In the second
  // both ends are 4, so the two checks together demand exactly 4.
  for (const Case c : {Case{160.0f, 300.0f}, Case{4.0f, 4.0f}}) {
    GameObject* agent = vandrel::AgentBuilder("Runner").With<vandrel::MovementController>().Build();
    auto* s = agent->AddComponent<game::SetRandomMoveSpeed>();
    s->minSpd = c.minSpd;
    s->maxSpd = c.maxSpd;
    Frames(1);
    const float top = agent->GetComponent<vandrel::MovementController>()->topSpeed;
    EXPECT_GE(top, c.minSpd);
    EXPECT_LE(top, c.maxSpd);
  }
  // There is no value to compare here; the test passes if the frame runs without a crash.
  Make("Statue")->AddComponent<game::SetRandomMoveSpeed>();  // no movement controller: nothing to set
  Frames(1);
}

}  // namespace
