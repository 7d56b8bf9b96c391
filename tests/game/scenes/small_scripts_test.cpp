/*
 * Drives small scene scripts on bare objects through messages, direct calls and simulated time.
 * The tests set a script's fields right after adding it, and where the script prepares itself at
 * its start they let a frame pass before they rely on it. Results are read from the script or from
 * the component it acts on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "agents/combat/melee_attack_basic.h"
#include "agents/effects/effects_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/target_controller.h"
#include "game/scenes/door.h"
#include "game/scenes/melee_attack_time_variation.h"
#include "game/scenes/minigun_rotator.h"
#include "game/scenes/mining_object.h"
#include "game/scenes/rotation_enable.h"
#include "game/scenes/wood_counter.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class SmallScriptsTest : public testsupport::EngineTest {};

TEST_F(SmallScriptsTest, DoorSlidesHalfAUnitUpOverTimeThenStopsForGood) {
  GameObject* frame = Make("DoorFrame", {10, 0, 0});
  GameObject* door = Make("Door");
  door->transform().SetParent(&frame->transform(), false);
  // With a local height of 1 the open position is 1 + 0.5 = 1.5. The parent stands at x 10 while
  // the door's local x is 0, so a slide that mixed up the two spaces would show in the world
  // position checked below.
  door->transform().SetLocalPosition({0, 1, 0});
  auto* d = door->AddComponent<game::Door>();
  Frames(1);
  EXPECT_NEAR(d->upPosition.y, 1.5f, 1e-6f);

  Frames(10);
  EXPECT_FLOAT_EQ(door->transform().localPosition().y, 1.0f) << "nothing moves before Open";

  door->SendMessage("Open");
  Seconds(0.3f);
  const float partWay = door->transform().localPosition().y;
  EXPECT_GT(partWay, 1.05f);
  EXPECT_LT(partWay, 1.47f) << "the slide is smoothed, not a jump";

  Seconds(4.0f);
  EXPECT_FALSE(d->isOpening());
  const Vector3 stopped = door->transform().localPosition();
  // The slide ends once the door is within 0.03 of the open position, so it may rest a little
  // short, at a height of about 1.47 or more.
  EXPECT_LE(platform::Vec3::Distance(stopped, d->upPosition), 0.03f);
  EXPECT_GT(platform::Vec3::Distance(stopped, d->upPosition), 0.0f) << "it stops at the distance, not on the spot";
  EXPECT_NEAR(door->transform().position().x, 10.0f, 1e-5f) << "the open position is in the parent's space";

  d->Open();  // an open door has nowhere left to go
  Seconds(1.0f);
  EXPECT_LE(platform::Vec3::Distance(door->transform().localPosition(), d->upPosition), 0.03f);
}

TEST_F(SmallScriptsTest, MinigunSpinsOnlyWhileItsAgentCanFireAtRange) {
  GameObject* agent = Make("Agent");
  auto* targeting = agent->AddComponent<vandrel::TargetController>();
  GameObject* barrel = Make("Barrel");
  auto* rotator = barrel->AddComponent<game::MinigunRotator>();
  // Assigned before the first frame, because the rotator decides at its start whether it can
  // rotate.
  rotator->targetController = targeting;
  Frames(1);
  ASSERT_TRUE(rotator->canRotate);
  // Reads the turn about z in degrees. The checks compare it with an earlier reading, so what the
  // barrel turned before that does not matter.
  const auto roll = [&] { return barrel->transform().eulerAngles().z; };
  const float start = roll();

  targeting->canRangedAttack = false;
  Seconds(1.0f);
  EXPECT_NEAR(roll(), start, 1e-4f);

  // 25 degrees a simulated second at the default speed, the same in big frames as in small ones.
  targeting->canRangedAttack = true;
  // Steps of 0.1 s turn the barrel 2.5 degrees each, and ten of them make the 25.
  Seconds(1.0f, 0.1f);
  EXPECT_NEAR(roll() - start, 25.0f, 0.05f);

  // The barrel is an object of its own and outlives the agent, so the rotator goes on updating
  // with a controller that is gone.
  platform::Object::DestroyImmediate(agent);  // a controller gone stops the spin
  const float before = roll();
  Seconds(1.0f);
  EXPECT_NEAR(roll(), before, 1e-4f);
}

TEST_F(SmallScriptsTest, MinigunWithoutTargetControllerSaysSoAndNeverSpins) {
  GameObject* barrel = Make("Barrel");
  auto* rotator = barrel->AddComponent<game::MinigunRotator>();
  Seconds(1.0f);
  EXPECT_FALSE(rotator->canRotate);
  // One message after a whole second of frames: the complaint is not repeated every frame.
  EXPECT_EQ(LogCount("YOUR MINIGUN ROTATOR DOES NOT HAVE ASSIGNED TARGET CONTROLLER!"), 1);
  EXPECT_NEAR(barrel->transform().eulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(SmallScriptsTest, MiningTakesItsShareDownToZeroThenEmpties) {
  struct Case {
    int total, deduct, after;
  };
  // 7 less 5 leaves 2, while 2 less 5 stops at 0. A negative deduction adds nothing, so 5 stays 5,
  // and a total already below zero is brought up to 0. The smallest int as deduction must leave 1
  // as it is; subtracting it from 1 would overflow.
  for (const Case c : {Case{7, 5, 2}, Case{2, 5, 0}, Case{50, 5, 45}, Case{5, -3, 5}, Case{-4, 1, 0},
                       Case{1, std::numeric_limits<int32_t>::min(), 1}}) {
    GameObject* rock = Make("Rock");
    auto* mining = rock->AddComponent<game::MiningObject>();
    // Keeps the rows that reach zero to the arithmetic alone, with no object being destroyed.
    mining->destroyIfEmpty = false;
    mining->totalAmount = c.total;
    mining->deductAmount = c.deduct;
    mining->Subtract();
    EXPECT_EQ(mining->totalAmount, c.after) << c.total << " - " << c.deduct;
  }
}

TEST_F(SmallScriptsTest, EmptiedMiningObjectGoesAtFrameEndAndPlaysItsEffect) {
  GameObject* rock = Make("Rock");
  auto* builder = rock->AddComponent<vandrel::EffectsBuilder>();
  builder->AddBlankEffect();
  builder->AddBlankEffect();
  // The wanted effect is the second one, so an index of 1 can only come from finding it by name
  // and not from falling back on the first.
  builder->effects[1].name = "Depleted";
  auto* mining = rock->AddComponent<game::MiningObject>();
  mining->totalAmount = 7;
  mining->playEffectWhenDepleted = true;
  mining->effectsBuilderName = "Depleted";
  Frames(1);
  // The reference turns false once the object is destroyed, which a plain pointer cannot tell.
  // After the last frame of this test, rock, builder and mining must not be used.
  platform::Ref<GameObject> alive(rock);

  rock->SendMessage("Subtract");
  // The default deduction is 5, so 7 drops to 2. The rock is not empty yet and no effect plays.
  EXPECT_EQ(mining->totalAmount, 2);
  EXPECT_EQ(builder->lastEffectIndex, 0);
  mining->Subtract();
  EXPECT_EQ(mining->totalAmount, 0);
  EXPECT_EQ(builder->lastEffectIndex, 1) << "the effect plays after the destroy was asked for";
  EXPECT_TRUE(alive) << "the object goes at the end of the frame";
  Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(SmallScriptsTest, WoodCounterShowsTheRunningTotal) {
  GameObject* label = Make("Label");
  auto* text = label->AddComponent<platform::Text>();
  GameObject* pile = Make("Pile");
  auto* counter = pile->AddComponent<game::WoodCounter>();
  counter->woodCounter = text;
  // Each message adds 5, so three make 15; the direct call further down brings the total to 20.
  for (int i = 0; i < 3; ++i) pile->SendMessage("AddWood");
  EXPECT_EQ(text->text, "TOTAL WOOD GATHERED: 15");

  platform::Object::DestroyImmediate(label);  // a destroyed label is skipped, the count goes on
  counter->AddWood();
  EXPECT_EQ(counter->totalWoodGathered(), 20);
}

TEST_F(SmallScriptsTest, RotationEnableLetsTheAgentTurn) {
  GameObject* agent = Make("Agent");
  auto* movement = agent->AddComponent<vandrel::MovementController>();
  // Turned off first, so that a true afterwards can come only from the script.
  movement->canRot = false;
  agent->AddComponent<game::RotationEnable>();
  Frames(1);
  EXPECT_TRUE(movement->canRot);

  GameObject* lone = Make("Lone");
  lone->AddComponent<game::RotationEnable>();
  Frames(1);  // nothing to switch: no harm
}

TEST_F(SmallScriptsTest, MeleeTimeVariationMovesTheIntervalByWholeSecondsWithinItsBounds) {
  struct Case {
    float original;
    std::set<float> seen;  // every value the interval takes
  };
  // Neither set holds the original value, and both stay at two values over 40 changes, so the
  // changes do not add up.
  const Case cases[] = {{1.0f, {1.5f, 2.0f}}, {5.0f, {3.0f, 4.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.original);
    GameObject* agent = Make("Agent");
    auto* melee = agent->AddComponent<vandrel::MeleeAttackBasic>();
    melee->timeBetweenAttacks = c.original;
    agent->AddComponent<game::MeleeAttackTimeVariation>();
    // Stopping at 1.9 s puts the later looks at 3.9 s, 5.9 s and so on. Each step of 2 s then
    // holds one change and no look falls on the moment of a change.
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(melee->timeBetweenAttacks, c.original);  // the first change comes after 2 s
    std::set<float> seen;
    for (int change = 0; change < 40; ++change) {
      Seconds(2.0f);
      seen.insert(melee->timeBetweenAttacks);
    }
    // The sets must be equal, so each expected value has to turn up at least once in the 40
    // changes and no other may. The values are exact as floats, so comparing them directly works.
    EXPECT_EQ(seen, c.seen);
    platform::Object::Destroy(agent);
    // The destroyed agent goes at the end of this frame, before the next row makes its own.
    Frames(1);
  }
}

TEST_F(SmallScriptsTest, MeleeTimeVariationGivesUpOnceTheMeleeModuleIsOff) {
  GameObject* agent = Make("Agent");
  auto* melee = agent->AddComponent<vandrel::MeleeAttackBasic>();
  auto* variation = agent->AddComponent<game::MeleeAttackTimeVariation>();
  Seconds(2.1f);
  EXPECT_NE(melee->timeBetweenAttacks, 1.2f);
  melee->SetEnabled(false);
  // 1.2 is a mark that the first change did not produce. If it is still there at the end, the
  // script has left the interval alone.
  melee->timeBetweenAttacks = 1.2f;
  Seconds(2.0f);
  // The script turns itself off and cancels its repeated call when it finds the module off.
  // Nothing starts it again when the module comes back, and the 4 s that follow would have held
  // two changes.
  EXPECT_FALSE(variation->enabled());
  EXPECT_FALSE(variation->IsInvoking("RandomAttackTime"));
  melee->SetEnabled(true);
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(melee->timeBetweenAttacks, 1.2f);
}

}  // namespace
