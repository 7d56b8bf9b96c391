/*
 * Plays whole conversations between a scripted player, who carries the DialogueTrigger, and a
 * guard, and checks window, texts, brain pause and log after each step. SetUp makes the window and
 * texts, MakeGuard the partner, and MakePlayer the agent whose trigger is wired to them, so
 * MakePlayer has to come after SetUp. WalkTo then moves the player in or out of reach and Release
 * answers by key. Both advance the engine frame by frame, and conversations open, move on and end
 * only while frames run.
 */
#include "game/samples/dialogue_trigger.h"

#include <string>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/agent_builder.h"
#include "agents/sense/identity.h"
#include "agents/social/dialogue_controller.h"
#include "game/samples/custom_speech_function_example.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using game::DialogueTrigger;
using platform::GameObject;
using platform::Input;
using platform::KeyCode;
using vandrel::DialogueController;
using Trigger = DialogueController::SpeechTriggerType;

// Sets just the four values the tests vary; a speech that also needs a clip or message functions
// gets them assigned afterwards, as the opening speech does.
DialogueController::Speech Speech(int id, Trigger trigger, std::string say,
                                  std::vector<DialogueController::PlayerResponse> replies = {}) {
  DialogueController::Speech s;
  s.uniqueID = id;
  s.speechTriggerType = trigger;
  s.say = std::move(say);
  s.playerResponses = std::move(replies);
  return s;
}

// A guard at the origin with a dialogue, and a player standing 6 units away who walks in scripted.
class DialogueTriggerTest : public testsupport::EngineTest {
 protected:
  // PartnersThatCannotTalkOpenNoConversation also calls this by hand, so it has to replace every
  // pointer it sets. The texts are objects of their own, not children of the window, and stay
  // readable while the window is inactive.
  void SetUp() override {
    EngineTest::SetUp();
    window = Make("Dialogue Window");
    npcText = Make("Npc Text")->AddComponent<platform::Text>();
    choicesText = Make("Choices Text")->AddComponent<platform::Text>();
    window->SetActive(false);
  }

  // The guard's speeches: 5 opens with three replies (A to 6, B to 7 which does not exist, C to 8).
  static std::vector<DialogueController::Speech> GuardSpeeches() {
    // The opening speech stands second in the list, behind speech 3, which can only be reached by
    // id. Code that took the first entry, or that mixed up ids and list positions, would therefore
    // be caught.
    DialogueController::Speech opening =
        Speech(5, Trigger::InitialSpeech, "Halt! Who goes there?", {{"A friend", 6}, {"Nobody", 7}, {"The king", 8}});
    opening.audioC = platform::AudioClip::Create("Halt", 1.5f);
    // Guard and player both carry CustomSpeechFunctionExample, so each of these two names finds
    // its receiver and logs one line.
    opening.sendMessageFunctionSelf = "MyFunctionOnAgent";
    opening.sendMessageFunctionPlayer = "MyFunctionOnPlayer";
    return {Speech(3, Trigger::ManualGoToID, "Never opens a talk"), opening,
            Speech(6, Trigger::ManualGoToID, "Pass, friend."),
            Speech(8, Trigger::ManualGoToID, "Prove it.", {{"Sorry", 5}})};
  }

  GameObject* MakeGuard(std::vector<DialogueController::Speech> speeches, bool withBrain = true) {
    vandrel::AgentBuilder b("Guard");
    // The lambda refers to the speeches parameter, so Build has to run before this function
    // returns.
    b.With<vandrel::Health>().With<DialogueController>([&](DialogueController& d) { d.speeches = speeches; });
    b.With<game::CustomSpeechFunctionExample>();
    if (withBrain) b.With<vandrel::Brain>();
    GameObject* go = b.Build();
    go->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
    return go;
  }

  // The player starts at x = 6, beyond the 5 units at which a talk still holds, so no conversation
  // can begin before a test walks it in.
  void MakePlayer() {
    player = testsupport::MakeCapsuleAgent("Player", {6, 0, 0}).object;
    player->AddComponent<vandrel::Identity>()->charName = "Player";
    player->AddComponent<platform::AudioSource>()->playOnAwake = false;
    player->AddComponent<game::CustomSpeechFunctionExample>();
    trigger = player->AddComponent<DialogueTrigger>();
    trigger->dialogueWindow = window;
    trigger->txtNPCDialogue = npcText;
    trigger->txtPlayerChoices = choicesText;
    // The trigger's fields are filled in before this frame, so the component finds its window and
    // texts when it first runs.
    Frames(1);
  }

  // Walks the player along x to `x` at 2 units per second.
  void WalkTo(float x) {
    // The bound stops a walk that cannot arrive: 1000 steps of 0.04 cover 40 units, far more than
    // any walk here.
    for (int i = 0; i < 1000; ++i) {
      platform::Vector3 p = player->transform().position();
      if (std::abs(p.x - x) < 1e-3f) return;
      // A step of 0.04 at 2 units per second means 0.02 s per frame, so the walk from 6 to 3 takes
      // 75 frames. The clamp shortens the last step, so the player doesn't swing back and forth
      // around the target.
      p.x += std::clamp(x - p.x, -0.04f, 0.04f);
      player->transform().SetPosition(p);
      Frames(1);
    }
  }

  // The keys go down together for one frame and come up together in the next, so the trigger sees
  // a full press and several keys change within the same frame.
  void Release(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Input::SetKey(k, true);
    Frames(1);
    for (KeyCode k : keys) Input::SetKey(k, false);
    Frames(1);
  }

  DialogueController& Dialogue(GameObject* guard) { return *guard->GetComponent<DialogueController>(); }
  // Searches by uniqueID because the list order differs from the ids. It returns a reference into
  // the live list, so a missing id has to throw.
  const DialogueController::Speech& SpeechWithID(GameObject* guard, int id) {
    for (const auto& s : Dialogue(guard).speeches)
      if (s.uniqueID == id) return s;
    throw std::runtime_error("no speech");
  }

  GameObject* window = nullptr;
  platform::Text* npcText = nullptr;
  platform::Text* choicesText = nullptr;
  GameObject* player = nullptr;
  DialogueTrigger* trigger = nullptr;
};

TEST_F(DialogueTriggerTest, APlayerWalksInChoosesRepliesByKeyAndTheTalkEndsAfterASpeechWithoutReplies) {
  GameObject* guard = MakeGuard(GuardSpeeches());
  MakePlayer();
  auto* brain = guard->GetComponent<vandrel::Brain>();

  // The stops at 3 and 2 bracket the distance at which a talk opens.
  WalkTo(3.0f);
  EXPECT_FALSE(trigger->isInConversation) << "out of the trigger sphere's reach";
  WalkTo(2.0f);
  ASSERT_TRUE(trigger->isInConversation);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(npcText->text, "Halt! Who goes there?");
  EXPECT_EQ(choicesText->text, "1) A friend\n2) Nobody\n3) The king");
  // The id 7 is listed although no speech has it; it is looked up only once that reply is chosen.
  EXPECT_EQ(trigger->playerReplyGoToID, (std::vector<int32_t>{6, 7, 8}));
  EXPECT_TRUE(SpeechWithID(guard, 5).hasPlayed);
  EXPECT_FALSE(SpeechWithID(guard, 3).hasPlayed) << "marked by id, not by list position";
  // The guard's speech is heard through the player's AudioSource.
  EXPECT_EQ(player->GetComponent<platform::AudioSource>()->clip->name, "Halt");
  EXPECT_TRUE(player->GetComponent<platform::AudioSource>()->isPlaying());
  EXPECT_TRUE(brain->pause);
  EXPECT_EQ(LogCount(game::CustomSpeechFunctionExample::kOnAgentLine), 1);
  EXPECT_EQ(LogCount(game::CustomSpeechFunctionExample::kOnPlayerLine), 1);

  Release({KeyCode::Alpha4});  // only three replies
  EXPECT_EQ(npcText->text, "Halt! Who goes there?");
  Release({KeyCode::Alpha3});
  EXPECT_EQ(npcText->text, "Prove it.");
  EXPECT_EQ(choicesText->text, "1) Sorry");
  // Reply 5 leads back to the opening speech, which shows again although it is already marked as
  // played.
  Release({KeyCode::Alpha1});
  EXPECT_EQ(npcText->text, "Halt! Who goes there?");
  Release({KeyCode::Alpha2, KeyCode::Alpha1});  // both in one frame: the lower key wins
  EXPECT_EQ(npcText->text, "Pass, friend.");
  EXPECT_EQ(choicesText->text, "");
  EXPECT_TRUE(trigger->isInConversation);

  // "Pass, friend." has no replies, so the talk ends by itself 7 s later: still open after 6.9 s,
  // closed after 7.1 s.
  Seconds(6.9f);
  EXPECT_TRUE(trigger->isInConversation);
  Seconds(0.2f);
  EXPECT_FALSE(trigger->isInConversation);
  EXPECT_EQ(LogCount("CONVERSATION ENDED"), 1);
  EXPECT_FALSE(window->activeSelf());
  EXPECT_FALSE(brain->pause);
}

TEST_F(DialogueTriggerTest, WalkingAwayEndsTheTalkAtOnceAndDropsItsTimedEnd) {
  GameObject* guard = MakeGuard(GuardSpeeches());
  MakePlayer();
  WalkTo(2.0f);
  ASSERT_TRUE(trigger->isInConversation);
  Release({KeyCode::Alpha1});  // to a speech without replies: an end is timed for 7 s later
  ASSERT_EQ(npcText->text, "Pass, friend.");

  // Walking from 2 to 5 takes 75 frames, or 1.5 s, well short of the 7 s timer, so the end seen at
  // 5.1 comes from the distance.
  WalkTo(5.0f);
  EXPECT_TRUE(trigger->isInConversation) << "5 units is still within reach";
  WalkTo(5.1f);
  EXPECT_FALSE(trigger->isInConversation);
  EXPECT_EQ(LogCount("CONVERSATION ENDED"), 1);
  EXPECT_FALSE(guard->GetComponent<vandrel::Brain>()->pause);

  WalkTo(2.0f);  // a new talk, whose opening speech has replies
  ASSERT_TRUE(trigger->isInConversation);
  EXPECT_EQ(npcText->text, "Halt! Who goes there?");
  // The first talk's timer has already run for about 3 s, so 8 s more would carry it past 7 s if
  // it were still pending.
  Seconds(8.0f);
  EXPECT_TRUE(trigger->isInConversation) << "the first talk's timed end must not end the second";
  EXPECT_EQ(LogCount("CONVERSATION ENDED"), 1);
}

TEST_F(DialogueTriggerTest, AReplyWithoutASpeechShowsNothingAndEndsLater) {
  MakeGuard(GuardSpeeches());
  MakePlayer();
  WalkTo(2.0f);
  Release({KeyCode::Alpha2});  // "Nobody" leads to speech 7, which does not exist
  EXPECT_EQ(npcText->text, "");
  EXPECT_EQ(choicesText->text, "");
  // The old replies must be gone as well, or the keys would still answer the opening speech.
  EXPECT_TRUE(trigger->playerResponses.empty());
  Seconds(7.1f);
  EXPECT_FALSE(trigger->isInConversation);
}

TEST_F(DialogueTriggerTest, PartnersThatCannotTalkOpenNoConversation) {
  struct Case {
    const char* label;
    std::vector<DialogueController::Speech> speeches;
    bool withBrain;
    // Runs after the player's first frame but before the walk, so the guard changes while the two
    // are still out of reach.
    void (*arrange)(GameObject* guard);
  };
  const auto nothing = [](GameObject*) {};
  const Case cases[] = {
      {"no speech qualifies", {Speech(1, Trigger::ManualGoToID, "Only by reply")}, true, nothing},
      {"a dead partner that talks only alive", GuardSpeeches(), true,
       [](GameObject* g) { g->GetComponent<vandrel::Health>()->Kill(); }},
      {"a partner without a dialogue module", GuardSpeeches(), true,
       [](GameObject* g) { platform::Object::DestroyImmediate(g->GetComponent<DialogueController>()); }},
      {"a partner without a brain", GuardSpeeches(), false, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::Engine::Get().Reset();
    // The pointers from the previous case belong to the engine state that was just reset, so the
    // window and texts are made anew.
    SetUp();
    GameObject* guard = MakeGuard(c.speeches, c.withBrain);
    MakePlayer();
    c.arrange(guard);
    // Closer than the 2 units at which the other tests open a talk, so distance cannot be what
    // prevents this one.
    WalkTo(1.5f);
    EXPECT_FALSE(trigger->isInConversation);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(npcText->text, "");
  }
}

TEST_F(DialogueTriggerTest, APartnerDestroyedMidTalkEndsIt) {
  GameObject* guard = MakeGuard(GuardSpeeches());
  MakePlayer();
  WalkTo(2.0f);
  ASSERT_TRUE(trigger->isInConversation);
  platform::Object::Destroy(guard);
  Frames(2);
  EXPECT_FALSE(trigger->isInConversation);
  EXPECT_FALSE(window->activeSelf());
  Release({KeyCode::Alpha1});  // keys after the end do nothing
  // Ending a talk hides the window but leaves its last text. Had the key still counted, this would
  // read "Pass, friend.".
  EXPECT_EQ(npcText->text, "Halt! Who goes there?");
}

}  // namespace
