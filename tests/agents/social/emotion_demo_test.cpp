#include "agents/social/emotion_demo.h"

#include <string>
#include <vector>

#include "agents/social/emotion_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "tests/agents/social/mind_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using vandrel::ActorType;
using vandrel::DialogueController;
using vandrel::EmotionDemo;
using Trigger = DialogueController::SpeechTriggerType;

DialogueController::Speech Speech(int id, Trigger trigger, std::string say,
                                  std::vector<DialogueController::PlayerResponse> replies = {}) {
  DialogueController::Speech s;
  s.uniqueID = id;
  s.speechTriggerType = trigger;
  s.say = std::move(say);
  s.playerResponses = std::move(replies);
  return s;
}

// A merchant who greets a friend warmly, a thief coldly, and anyone else plainly; and the player
// "Hero" with the demo, its window, its texts and two mood effect templates.
class EmotionDemoTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    merchant = mindtest::MakeAgent("Merchant", {.emotion = true, .dialogue = true});
    DialogueController::Speech thief = Speech(2, Trigger::FeelingToPlayer, "Thief! Get out.");
    thief.minFriendP = -100.0f;
    thief.maxFriendP = -10.0f;
    thief.minHappyP = -100.0f;
    thief.maxHappyP = -10.0f;
    DialogueController::Speech friendly = Speech(3, Trigger::FeelingToPlayer, "Welcome back, {PLAYER_NAME}!");
    friendly.minFriendP = 10.0f;
    friendly.maxFriendP = 100.0f;
    friendly.minHappyP = 10.0f;
    friendly.maxHappyP = 100.0f;
    DialogueController::Speech plain =
        Speech(4, Trigger::InitialSpeech, "Hello {PLAYER_NAME}. Buying?", {{"Yes", 5}, {"No", 6}});
    plain.audioC = platform::AudioClip::Create("Hello", 1.0f);
    merchant.dialogue->speeches = {Speech(1, Trigger::ManualGoToID, "Unused"), thief, friendly, plain,
                                   Speech(5, Trigger::ManualGoToID, "Splendid.")};

    player = mindtest::MakeActor("Player", "Humans", {1, 0, 0});
    player->GetComponent<vandrel::Identity>()->charName = "Hero";
    player->AddComponent<platform::AudioSource>()->playOnAwake = false;
    window = Make("Window");
    window->SetActive(false);
    spawn = Make("Spawn", {0, 2, 0});
    positive = GameObject::CreateTemplate("Sparkles");
    negative = GameObject::CreateTemplate("Storm");
    demo = player->AddComponent<EmotionDemo>();
    demo->aiAgent = merchant.go;
    demo->dialogueWindow = window;
    demo->txtNPCDialogue = Make("Npc Text")->AddComponent<platform::Text>();
    demo->txtPlayerChoices = Make("Choices")->AddComponent<platform::Text>();
    demo->txtPlayerName = Make("Name")->AddComponent<platform::Text>();
    demo->effectSpawnPt = &spawn->transform();
    demo->positiveEmotionEffect = positive;
    demo->negativeEmotionEffect = negative;
    Frames(1);
  }

  float Feeling(float (vandrel::EmotionController::*get)(std::string_view, ActorType) const) const {
    return (merchant.emotion->*get)("Hero", ActorType::CharName);
  }
  int Spawned(const std::string& name) const {
    int n = 0;
    for (GameObject* go : platform::Engine::Get().SceneObjects()) n += go->name == name + "(Clone)";
    return n;
  }

  mindtest::Agent merchant;
  GameObject* player = nullptr;
  GameObject* window = nullptr;
  GameObject* spawn = nullptr;
  GameObject* positive = nullptr;
  GameObject* negative = nullptr;
  EmotionDemo* demo = nullptr;
};

TEST_F(EmotionDemoTest, EachActChangesTheMemoryOfThePlayerAndShowsItsMood) {
  struct Case {
    const char* label;
    void (*act)(EmotionDemo&);
    int presses;
    float friendliness, happiness, fear;
    const char* effect;
  };
  const Case cases[] = {
      {"give gold", [](EmotionDemo& d) { d.GiveGold(); }, 1, 5.0f, 5.0f, 0.0f, "Sparkles"},
      {"steal gold", [](EmotionDemo& d) { d.StealGold(); }, 1, -20.0f, -20.0f, 0.0f, "Storm"},
      {"compliment", [](EmotionDemo& d) { d.GiveCompliment(); }, 1, 0.0f, 5.0f, 0.0f, "Sparkles"},
      {"insult", [](EmotionDemo& d) { d.Insult(); }, 1, 0.0f, -10.0f, 0.0f, "Storm"},
      {"soothe", [](EmotionDemo& d) { d.Soothe(); }, 1, 0.0f, 0.0f, -5.0f, "Sparkles"},
      {"threaten ten times: fear stops at 100", [](EmotionDemo& d) { d.Threaten(); }, 10, 0.0f, 0.0f, 100.0f, "Storm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    ASSERT_TRUE(merchant.emotion->DoesMemoryExist("Hero", ActorType::CharName)) << "made at the first run";
    for (int i = 0; i < c.presses; ++i) c.act(*demo);
    EXPECT_EQ(Feeling(&vandrel::EmotionController::GetFriendliness), c.friendliness);
    EXPECT_EQ(Feeling(&vandrel::EmotionController::GetHappiness), c.happiness);
    EXPECT_EQ(Feeling(&vandrel::EmotionController::GetFear), c.fear);
    EXPECT_EQ(Spawned(c.effect), c.presses);
    EXPECT_EQ(Spawned("Sparkles") + Spawned("Storm"), c.presses);
  }
}

TEST_F(EmotionDemoTest, TheActsChangeWhatTheAgentSays) {
  EXPECT_EQ(demo->txtPlayerName->text, "Alex") << "an empty name field";
  demo->StartConversation();
  ASSERT_TRUE(demo->IsInConversation());
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(demo->txtNPCDialogue->text, "Hello Alex. Buying?");
  EXPECT_EQ(demo->txtPlayerChoices->text, "1) Yes\n2) No");
  EXPECT_EQ(demo->playerReplyGoToID, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(player->GetComponent<platform::AudioSource>()->clip->name, "Hello");
  EXPECT_TRUE(merchant.brain->pause);
  EXPECT_TRUE(merchant.dialogue->speeches[3].hasPlayed) << "speech 4, marked by its id";
  EXPECT_FALSE(merchant.dialogue->speeches[4].hasPlayed);
  demo->StartConversation();  // while talking: nothing
  EXPECT_EQ(demo->txtNPCDialogue->text, "Hello Alex. Buying?");
  demo->EndConversation();
  EXPECT_FALSE(demo->IsInConversation());
  EXPECT_FALSE(window->activeSelf());
  EXPECT_FALSE(merchant.brain->pause);
  EXPECT_EQ(LogCount("CONVERSATION ENDED"), 1);

  demo->GiveGold();
  demo->GiveGold();
  demo->StartConversation();
  EXPECT_EQ(demo->txtNPCDialogue->text, "Welcome back, Alex!");
  EXPECT_EQ(demo->txtPlayerChoices->text, "");
  demo->EndConversation();

  demo->StealGold();
  demo->StartConversation();
  EXPECT_EQ(demo->txtNPCDialogue->text, "Thief! Get out.");
}

TEST_F(EmotionDemoTest, ASpeechWithoutRepliesEndsFourSecondsLaterUnlessTheTalkEndedFirst) {
  demo->GiveGold();
  demo->GiveGold();
  demo->StartConversation();  // the friendly greeting has no replies
  Seconds(3.9f);
  EXPECT_TRUE(demo->IsInConversation());
  Seconds(0.2f);
  EXPECT_FALSE(demo->IsInConversation());
  EXPECT_EQ(LogCount("CONVERSATION ENDED"), 1);

  demo->StartConversation();
  Seconds(2.0f);
  demo->EndConversation();
  demo->StealGold();
  demo->StealGold();
  demo->StealGold();
  demo->StartConversation();  // a new talk two seconds before the old timed end
  Seconds(2.5f);
  EXPECT_TRUE(demo->IsInConversation()) << "the first talk's timed end was dropped";
  Seconds(2.0f);
  EXPECT_FALSE(demo->IsInConversation()) << "its own timed end";
}

TEST_F(EmotionDemoTest, WithoutWhatItNeedsNothingHappens) {
  demo->EndConversation();  // idle
  EXPECT_EQ(LogCount("CONVERSATION ENDED"), 0);

  merchant.dialogue->speeches = {Speech(1, Trigger::ManualGoToID, "Only by reply")};
  demo->StartConversation();
  EXPECT_FALSE(demo->IsInConversation()) << "no speech qualifies";

  // A player without an Identity has no name for the agent to remember.
  platform::Object::DestroyImmediate(player->GetComponent<vandrel::Identity>());
  demo->Threaten();
  EXPECT_EQ(merchant.emotion->GetFear("Hero", ActorType::CharName), 0.0f);
  EXPECT_EQ(Spawned("Storm"), 0);

  demo->aiAgent.reset();
  demo->GiveGold();
  demo->StartConversation();
  EXPECT_FALSE(demo->IsInConversation());
}

TEST_F(EmotionDemoTest, AnAgentDestroyedMidTalkEndsIt) {
  demo->StartConversation();
  ASSERT_TRUE(demo->IsInConversation());
  platform::Object::Destroy(merchant.go);
  Frames(2);
  EXPECT_FALSE(demo->IsInConversation());
  EXPECT_FALSE(window->activeSelf());
  demo->Insult();  // nothing left to insult
}

TEST_F(EmotionDemoTest, AnOpeningSpeechDrawnByChanceIsTheOneShown) {
  DialogueController::Speech maybe = Speech(9, Trigger::Random, "Lovely weather.");
  maybe.randomChance = 50;
  merchant.dialogue->speeches = {maybe};
  int opened = 0;
  for (int i = 0; i < 40; ++i) {
    demo->StartConversation();
    if (!demo->IsInConversation()) continue;
    ++opened;
    EXPECT_EQ(demo->txtNPCDialogue->text, "Lovely weather.") << "talk " << i;
    demo->EndConversation();
  }
  EXPECT_GT(opened, 5);
  EXPECT_LT(opened, 35);
}

}  // namespace
