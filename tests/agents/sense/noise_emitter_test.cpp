/*
 * Runs a NoiseEmitter on simulated time and reads the noiseDetected flag of the Awareness
 * components around it. A pulse comes 2 s after the emitter starts and then at the same interval,
 * so the tests step to just before or just after one, such as 1.95 s and 2.05 s. Listeners drop
 * the flag after 0.5 s, so a raised flag stands for a recent pulse. Emitters get their settings
 * right after creation, before time advances for them.
 */
#include "agents/sense/noise_emitter.h"

#include <gtest/gtest.h>

#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::Awareness;
using vandrel::Identity;
using vandrel::NoiseEmitter;

class NoiseEmitterTest : public testsupport::EngineTest {
 protected:
  // A listener whose collider is a small sphere on its position, so its distance is the collider's.
  // The short reset shows each pulse as a separate rise of the flag.
  Awareness* Listener(const std::string& name, Vector3 at, const std::string& faction, bool withIdentity = true) {
    GameObject* go = Make(name, at);
    go->AddComponent<platform::SphereCollider>()->radius = 0.1f;
    if (withIdentity) go->AddComponent<Identity>()->faction = faction;
    auto* awareness = go->AddComponent<Awareness>();
    awareness->noiseSensorResetTime = 0.5f;
    return awareness;
  }
  NoiseEmitter* Emitter(std::vector<std::string> factions, Vector3 at = {0, 0, 0}) {
    GameObject* go = Make("Alarm", at);
    auto* emitter = go->AddComponent<NoiseEmitter>();
    emitter->alertFactions = std::move(factions);
    return emitter;
  }
};

TEST_F(NoiseEmitterTest, PulsesReachTheSphereAndTheColumnAboveIt) {
  struct Case {
    const char* name;
    Vector3 at;
    bool alerted;
  };
  // The collider has radius 0.1, so near comes within 2.4 of the origin and far only within 3.4;
  // the sphere's reach lies between. Above is as distant as far and is still heard, because the
  // column rises over the emitter; below shows that it does not go down. The last one stands
  // sqrt(4 + 1) = 2.24 from the column's axis.
  const Case cases[] = {{"near", {2.5f, 0, 0}, true},
                        {"far", {3.5f, 0, 0}, false},
                        {"above", {0, 3.5f, 0}, true},
                        {"high above", {0, 30, 0}, true},
                        {"below", {0, -3.5f, 0}, false},
                        {"beside the column", {3.5f, 20, 0}, false},
                        {"inside the column", {2.0f, 50, 1.0f}, true}};
  std::vector<Awareness*> listeners;
  for (const Case& c : cases) listeners.push_back(Listener(c.name, c.at, "Red"));
  Emitter({"Red"}, {0, 0, 0});
  Seconds(1.95f);
  for (Awareness* l : listeners) EXPECT_FALSE(l->noiseDetected) << l->gameObject().name;
  Seconds(0.1f);
  for (size_t i = 0; i < listeners.size(); ++i) {
    EXPECT_EQ(listeners[i]->noiseDetected, cases[i].alerted) << cases[i].name;
    if (cases[i].alerted) { EXPECT_EQ(listeners[i]->lastNoiseLocation, Vector3(0, 0, 0)); }
  }
}

TEST_F(NoiseEmitterTest, PulsesRepeatAtTheInterval) {
  Awareness* l = Listener("Guard", {1, 0, 0}, "Red");
  Emitter({"Red"});
  Seconds(2.05f);
  EXPECT_TRUE(l->noiseDetected);
  // The pulse at 2 s is forgotten at 2.5 s, so the flag is down at 2.65 s, before the next pulse
  // at 4 s.
  Seconds(0.6f);
  EXPECT_FALSE(l->noiseDetected);
  Seconds(1.4f);  // 4.05 s
  EXPECT_TRUE(l->noiseDetected);
}

TEST_F(NoiseEmitterTest, OnlyListedFactionsWithIdentityAndAwarenessHear) {
  Awareness* red = Listener("Red", {1, 0, 0}, "Red");
  Awareness* blue = Listener("Blue", {0, 0, 1}, "Blue");
  Awareness* lowercase = Listener("Lowercase", {-1, 0, 0}, "red");
  // All four stand 1 unit away, so distance cannot explain who hears. This one has an Awareness
  // but no Identity, and its faction argument is not used.
  Awareness* anonymous = Listener("Anonymous", {0, 0, -1}, "", false);
  Emitter({"Red", "Green"});
  Seconds(2.05f);
  EXPECT_TRUE(red->noiseDetected);
  EXPECT_FALSE(blue->noiseDetected);
  EXPECT_FALSE(lowercase->noiseDetected);
  EXPECT_FALSE(anonymous->noiseDetected);
}

TEST_F(NoiseEmitterTest, AnEmitterOfAListedFactionAlertsItself) {
  Awareness* self = Listener("Sentry", {0, 0, 0}, "Red");
  auto* emitter = self->gameObject().AddComponent<NoiseEmitter>();
  emitter->alertFactions = {"Red"};
  Seconds(2.05f);
  EXPECT_TRUE(self->noiseDetected);
}

TEST_F(NoiseEmitterTest, StoppedOrDisabledEmittersCanStartAgain) {
  Awareness* l = Listener("Guard", {1, 0, 0}, "Red");
  NoiseEmitter* emitter = Emitter({"Red"});
  Seconds(1.0f);
  emitter->StopSendingNoise();
  EXPECT_FALSE(emitter->isSending());
  Seconds(2.0f);
  EXPECT_FALSE(l->noiseDetected);
  emitter->StartSendingNoise();
  // Measured from the restart, 2.05 s leaves time for one full interval.
  Seconds(2.05f);
  EXPECT_TRUE(l->noiseDetected);

  emitter->SetEnabled(false);
  EXPECT_FALSE(emitter->isSending());
  Seconds(3.0f);
  EXPECT_FALSE(l->noiseDetected);
  emitter->SetEnabled(true);
  emitter->StartSendingNoise();
  Seconds(2.05f);
  EXPECT_TRUE(l->noiseDetected);
}

TEST_F(NoiseEmitterTest, SwitchingSendNoiseOffEndsTheTimerAtTheNextPulse) {
  Awareness* l = Listener("Guard", {1, 0, 0}, "Red");
  NoiseEmitter* emitter = Emitter({"Red"});
  Seconds(1.0f);
  emitter->sendNoise = false;
  // Clearing sendNoise at 1 s does not stop the timer by itself; the pulse due at 2 s finds it
  // off, alerts nobody and ends the repetition.
  Seconds(1.05f);
  EXPECT_FALSE(l->noiseDetected);
  EXPECT_FALSE(emitter->IsInvoking("EmitNoise"));
  EXPECT_FALSE(emitter->isSending());
  emitter->StartSendingNoise();  // still off: refused
  EXPECT_FALSE(emitter->isSending());
  emitter->sendNoise = true;
  emitter->EmitNoise();  // a single pulse works while on
  // The flag is read without advancing time, so the alert must be delivered within the call.
  EXPECT_TRUE(l->noiseDetected);
}

TEST_F(NoiseEmitterTest, WithoutAutoStartOnlyDirectPulsesSound) {
  Awareness* l = Listener("Guard", {1, 0, 0}, "Red");
  NoiseEmitter* emitter = Emitter({"Red"});
  emitter->autoStart = false;
  emitter->EmitNoise();  // before the first run: no origin yet, nothing happens
  EXPECT_FALSE(l->noiseDetected);
  // The wait gives the emitter its first run, which the later direct pulse needs.
  Seconds(3.0f);
  EXPECT_FALSE(l->noiseDetected);
  EXPECT_FALSE(emitter->isSending());
  emitter->EmitNoise();
  EXPECT_TRUE(l->noiseDetected);
}

}  // namespace
