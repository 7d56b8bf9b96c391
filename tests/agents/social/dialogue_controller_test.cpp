/*
 * Checks how an agent's dialogue controller picks an opening speech for a partner, hands out
 * texts, replies and clips, and pauses the brain while a conversation runs. Tests fill the public
 * speeches list directly, then call GetFirstSpeech, which chooses by trigger and remembers the
 * partner in talkingToPlayer. Later fetches by id or index rely on that partner, because a
 * speech's player message goes to it. Three outcomes of GetFirstSpeech must be kept apart: a
 * speech id, 0 when nothing qualifies, and -1 when the agent is dead.
 */
#include "agents/social/dialogue_controller.h"

#include <optional>
#include <string>
#include <vector>

#include "agents/brain/global_flags.h"
#include "platform/audio/audio_clip.h"
#include "tests/agents/social/mind_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using vandrel::ActorType;
using vandrel::DialogueController;
using Speech = DialogueController::Speech;
using Trigger = DialogueController::SpeechTriggerType;

// An empty text is replaced by "speech " plus the id, so id 4 says "speech 4" and a test can tell
// from the text which speech was fetched. A speech with a truly empty text therefore can't be
// built here; the blank speech test gets one from AddBlankSpeech.
Speech MakeSpeech(int id, Trigger trigger, std::string say = "") {
  Speech s;
  s.uniqueID = id;
  s.speechTriggerType = trigger;
  s.say = say.empty() ? "speech " + std::to_string(id) : std::move(say);
  return s;
}

// Gives the tests one living agent with emotion, dialogue and a flag named "Met", plus a player
// that records the messages sent to it. The raw pointers do not own their objects.
class DialogueTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    npc = mindtest::MakeAgent("Npc", {.health = true, .emotion = true, .dialogue = true, .flags = {"Met"}});
    player = mindtest::MakeActor("Player", "Humans", {2, 0, 0});
    playerProbe = player->AddComponent<mindtest::MessageProbe>();
    // One frame passes so that the components have had their first run before a test calls them.
    Frames(1);
  }
  DialogueController& Dialogue() { return *npc.dialogue; }

  mindtest::Agent npc;
  GameObject* player = nullptr;
  mindtest::MessageProbe* playerProbe = nullptr;
};

TEST_F(DialogueTest, EachTriggerOpensAConversationOnlyWhenItHolds) {
  struct Case {
    const char* label;
    Speech speech;
    // The partner is passed as a reference to the pointer, so a case can swap it for null or for
    // an object without an identity. The lambdas capture nothing, which is what lets them convert
    // to this plain function pointer.
    void (*arrange)(mindtest::Agent& npc, GameObject*& partner);
    bool qualifies;
  };
  const auto nothing = [](mindtest::Agent&, GameObject*&) {};
  Speech flagSpeech = MakeSpeech(7, Trigger::FlagActive);
  flagSpeech.flag = "Met";
  Speech globalSpeech = flagSpeech;
  globalSpeech.isGlobalFlag = true;
  globalSpeech.flag = "Alarm";
  Speech calm = MakeSpeech(7, Trigger::FeelingToSelf);  // every range 0: exactly 0
  Speech friendly = calm;
  friendly.minFriend = 10.0f;
  friendly.maxFriend = 50.0f;
  Speech likesPlayer = MakeSpeech(7, Trigger::FeelingToPlayer);
  likesPlayer.minFriendP = 10.0f;
  likesPlayer.maxFriendP = 50.0f;
  Speech strangerToPlayer = MakeSpeech(7, Trigger::FeelingToPlayer);
  Speech once = MakeSpeech(7, Trigger::InitialSpeech);
  once.playOnce = true;
  once.hasPlayed = true;
  // Differs from the case above in playOnce alone, which shows that hasPlayed by itself does not
  // rule a speech out.
  Speech playedButRepeatable = once;
  playedButRepeatable.playOnce = false;
  Speech certain = MakeSpeech(7, Trigger::Random);
  // A chance of 99 covers the whole range of the draw, so this case can't fail by bad luck.
  certain.randomChance = 99;

  const Case cases[] = {
      {"an initial speech", MakeSpeech(7, Trigger::InitialSpeech), nothing, true},
      {"a manual speech never", MakeSpeech(7, Trigger::ManualGoToID), nothing, false},
      {"a played speech that plays once", once, nothing, false},
      {"a played speech that may repeat", playedButRepeatable, nothing, true},
      {"a random speech with chance 99", certain, nothing, true},
      {"a flag that is off", flagSpeech, nothing, false},
      {"a flag that is on", flagSpeech, [](mindtest::Agent& n, GameObject*&) { n.brain->SetFlag("Met", true); }, true},
      {"an empty flag name", MakeSpeech(7, Trigger::FlagActive), nothing, false},
      {"a global flag that is on", globalSpeech,
       [](mindtest::Agent&, GameObject*&) {
         GameObject::Create("Globals")->AddComponent<vandrel::GlobalFlags>()->flags = {{"Alarm", true}};
       },
       true},
      {"a calm agent with zero ranges", calm, nothing, true},
      {"a nonzero mood fails zero ranges", calm,
       [](mindtest::Agent& n, GameObject*&) { n.emotion->personality.fear = 3.0f; }, false},
      {"a mood of 0 fails a range that is not 0", friendly, nothing, false},
      {"a mood inside the range", friendly,
       [](mindtest::Agent& n, GameObject*&) { n.emotion->personality.friendliness = 20.0f; }, true},
      {"no memory of the partner is three zeros", strangerToPlayer, nothing, true},
      {"a memory of the partner inside the range", likesPlayer,
       [](mindtest::Agent& n, GameObject*&) { n.emotion->IncreaseFriend("Player", 30.0f, "charname"); }, true},
      {"a memory under another kind of name does not count", likesPlayer,
       [](mindtest::Agent& n, GameObject*&) { n.emotion->IncreaseFriend("Player", 30.0f, "faction"); }, false},
      {"no partner: no feeling toward self", calm, [](mindtest::Agent&, GameObject*& p) { p = nullptr; }, false},
      {"no partner: no feeling toward the player", strangerToPlayer,
       [](mindtest::Agent&, GameObject*& p) { p = nullptr; }, false},
      {"a partner without an identity", strangerToPlayer,
       [](mindtest::Agent&, GameObject*& p) { p = GameObject::Create("Nobody"); }, false},
      {"no emotion controller", calm,
       [](mindtest::Agent& n, GameObject*&) { platform::Object::DestroyImmediate(n.emotion); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh agent per case keeps flags, moods and memories set by one arrange step from deciding
    // the next case.
    mindtest::Agent agent = mindtest::MakeAgent("Talker", {.emotion = true, .dialogue = true, .flags = {"Met"}});
    agent.dialogue->speeches = {c.speech};
    GameObject* partner = player;
    Frames(1);
    // Runs after the frame, so a case changes an agent whose components are already set up, or
    // removes one of them.
    c.arrange(agent, partner);
    // Starts as true, so a case that expects false passes only if the call writes the result
    // itself.
    bool qualified = true;
    const int id = agent.dialogue->GetFirstSpeech(partner, qualified);
    EXPECT_EQ(qualified, c.qualifies);
    EXPECT_EQ(id, c.qualifies ? 7 : 0);
    // Immediate destruction, of the agent and of the global flags below, means that the next case
    // can't find either of them; a leftover "Alarm" would stay on for later cases.
    platform::Object::DestroyImmediate(agent.go);
    if (GameObject* globals = GameObject::Find("Globals")) platform::Object::DestroyImmediate(globals);
  }
}

// List order decides: 5 is skipped because a manual speech never opens, and 7 wins over 9 because
// it stands earlier. An opening speech may itself have id 0, the same number returned when nothing
// qualifies, so the bool is the one way to tell them apart.
TEST_F(DialogueTest, TheFirstQualifyingSpeechInListOrderOpensAndAnIdOfZeroIsToldApart) {
  Dialogue().speeches = {MakeSpeech(5, Trigger::ManualGoToID), MakeSpeech(7, Trigger::InitialSpeech),
                         MakeSpeech(9, Trigger::InitialSpeech)};
  EXPECT_EQ(Dialogue().GetFirstSpeech(player), 7);
  EXPECT_EQ(Dialogue().talkingToPlayer.get(), player);

  Dialogue().speeches = {MakeSpeech(0, Trigger::InitialSpeech)};
  bool qualified = false;
  EXPECT_EQ(Dialogue().GetFirstSpeech(player, qualified), 0);
  EXPECT_TRUE(qualified);
  Dialogue().speeches[0].speechTriggerType = Trigger::ManualGoToID;
  // The flag still holds true from the call before, so this also checks that a failed search
  // resets it.
  EXPECT_EQ(Dialogue().GetFirstSpeech(player, qualified), 0);
  EXPECT_FALSE(qualified);
}

// The comparison includes the chance itself, so chance n accepts n + 1 of 100 equally likely
// draws. Chance 10 accepts 0 to 10, which is 11 in 100 or 110 per 1000; chance 0 still speaks
// about 10 times in 1000, and a speech that must never be drawn needs -1.
TEST_F(DialogueTest, ARandomSpeechIsChosenWhenTheDrawIsAtMostItsChance) {
  struct Case {
    int chance;
    int expectedPer1000;
  };
  for (const Case c : {Case{10, 110}, Case{0, 10}, Case{99, 1000}, Case{-1, 0}}) {
    SCOPED_TRACE(c.chance);
    Speech s = MakeSpeech(3, Trigger::Random);
    s.randomChance = c.chance;
    Dialogue().speeches = {s};
    int chosen = 0;
    for (int i = 0; i < 1000; ++i) chosen += Dialogue().GetFirstSpeech(player) == 3;
    // The draws are random, so the count needs slack: at 110 per 1000 the standard deviation is
    // about 10, which makes 35 roughly three and a half deviations.
    EXPECT_NEAR(chosen, c.expectedPer1000, 35);
  }
}

TEST_F(DialogueTest, ADeadAgentSaysNothingButItsClipsStillAnswer) {
  Speech s = MakeSpeech(4, Trigger::InitialSpeech);
  s.audioC = platform::AudioClip::Create("hello.wav");
  s.playerResponses = {{"Hi", 5}};
  Dialogue().speeches = {s};
  GameObject* other = mindtest::MakeActor("Other", "Humans");
  // Sets the partner while the agent still lives, so the check after the kill can show that a
  // refused call with another actor leaves it alone.
  Dialogue().GetFirstSpeech(player);
  npc.health->Kill();

  EXPECT_TRUE(Dialogue().IsDead());
  // Death gives -1 rather than 0, so a caller can tell a dead agent from one with nothing to say.
  EXPECT_EQ(Dialogue().GetFirstSpeech(other), -1);
  EXPECT_EQ(Dialogue().talkingToPlayer.get(), player);
  EXPECT_EQ(Dialogue().GetSpeechByID(4), std::nullopt);
  EXPECT_EQ(Dialogue().GetSpeechByIndex(0), std::nullopt);
  EXPECT_EQ(Dialogue().GetPlayerResponsesByID(4), std::nullopt);
  EXPECT_EQ(Dialogue().GetPlayerResponsesByIndex(0), std::nullopt);
  ASSERT_NE(Dialogue().GetSpeechAudioByID(4), nullptr);
  EXPECT_EQ(Dialogue().GetSpeechAudioByID(4)->name, "hello.wav");

  // With this switched off the death check no longer applies, and the same dead agent opens and
  // speaks again.
  Dialogue().playOnlyIfAlive = false;
  EXPECT_EQ(Dialogue().GetFirstSpeech(other), 4);
  EXPECT_EQ(Dialogue().GetSpeechByID(4), "speech 4");
}

// Ids need not be unique. Text lookups stop at the first speech with the id, while replies and
// clips move on to the first one that has some. Fetching a text has side effects: the messages of
// that speech go out again on each call, so a caller should fetch once per showing.
TEST_F(DialogueTest, LookupsByIdTakeTheFirstMatchAndSendItsMessagesOnEveryFetch) {
  Speech first = MakeSpeech(2, Trigger::ManualGoToID, "first");
  first.sendMessageFunctionSelf = "Hello";
  first.sendMessageFunctionPlayer = "Wave";
  Speech second = MakeSpeech(2, Trigger::ManualGoToID, "second");
  second.sendMessageFunctionSelf = "Reached";
  second.playerResponses = {{"Yes", 3}, {"No", 4}};
  second.audioC = platform::AudioClip::Create("second.wav");
  Dialogue().speeches = {first, second, MakeSpeech(3, Trigger::InitialSpeech, "third")};

  // Before a conversation there is no partner to send to.
  EXPECT_EQ(Dialogue().GetSpeechByID(2), "first");
  EXPECT_EQ(playerProbe->Count("Wave"), 0);
  Dialogue().GetFirstSpeech(player);
  EXPECT_EQ(Dialogue().GetSpeechByID(2), "first");
  EXPECT_EQ(Dialogue().GetSpeechByID(2), "first");
  // Three fetches so far: one before the conversation and two after it. The message to the agent
  // itself needs no partner, so it counts all three, while "Wave" reaches the player twice.
  EXPECT_EQ(npc.probe->Count("Hello"), 3);
  EXPECT_EQ(npc.probe->Count("Reached"), 0);
  EXPECT_EQ(playerProbe->Count("Wave"), 2);

  // Replies and clips skip a first match that has none.
  const auto replies = Dialogue().GetPlayerResponsesByID(2);
  ASSERT_TRUE(replies.has_value());
  ASSERT_EQ(replies->size(), 2u);
  EXPECT_EQ((*replies)[1].reply, "No");
  EXPECT_EQ((*replies)[1].gotoID, 4);
  EXPECT_EQ(Dialogue().GetSpeechAudioByID(2)->name, "second.wav");
  EXPECT_EQ(Dialogue().GetPlayerResponsesByID(3), std::nullopt);
  EXPECT_EQ(Dialogue().GetPlayerResponsesByID(99), std::nullopt);
  EXPECT_EQ(Dialogue().GetSpeechByID(99), std::nullopt);
  EXPECT_EQ(Dialogue().GetSpeechAudioByID(3), nullptr);

  // By index: a position in the list, an empty reply list is an answer.
  EXPECT_EQ(Dialogue().GetSpeechByIndex(1), "second");
  // Fetching by index sends the messages too, here those of the second speech, which the id lookup
  // could not reach.
  EXPECT_EQ(npc.probe->Count("Reached"), 1);
  // The third speech has no replies: by index that is an empty list, whereas by id it gave no
  // value at all.
  EXPECT_EQ(Dialogue().GetPlayerResponsesByIndex(2)->size(), 0u);
  for (int index : {-1, 3}) {
    EXPECT_EQ(Dialogue().GetSpeechByIndex(index), std::nullopt);
    EXPECT_EQ(Dialogue().GetPlayerResponsesByIndex(index), std::nullopt);
  }
}

TEST_F(DialogueTest, SpeechesAreMarkedPlayedByPositionOrById) {
  Speech a = MakeSpeech(10, Trigger::InitialSpeech);
  a.playOnce = true;
  Speech b = MakeSpeech(20, Trigger::InitialSpeech);
  b.playOnce = true;
  Dialogue().speeches = {a, b};

  // One position before the list and one past its end: both calls are ignored, and speech 10 still
  // opens afterwards.
  for (int index : {-1, 2}) Dialogue().MarkHasPlayed(index);
  EXPECT_EQ(Dialogue().GetFirstSpeech(player), 10);
  Dialogue().MarkHasPlayed(0);
  EXPECT_EQ(Dialogue().GetFirstSpeech(player), 20);
  // An unknown id is reported by the return value, while marking by position gives no such answer.
  EXPECT_FALSE(Dialogue().MarkHasPlayedByID(99));
  EXPECT_TRUE(Dialogue().MarkHasPlayedByID(20));
  EXPECT_TRUE(Dialogue().speeches[1].hasPlayed);
  bool qualified = true;
  EXPECT_EQ(Dialogue().GetFirstSpeech(player, qualified), 0);
  EXPECT_FALSE(qualified);
}

// SetPlayerName rewrites the stored texts, and the placeholder is gone after the first call. A
// second name updates playerName but can no longer reach the texts, so the name has to be set
// after the speeches are filled in.
TEST_F(DialogueTest, ThePlayerNameIsWrittenIntoTheTextsOnce) {
  Dialogue().speeches = {MakeSpeech(1, Trigger::InitialSpeech, "Hello {PLAYER_NAME}, {PLAYER_NAME}!"),
                         MakeSpeech(2, Trigger::ManualGoToID, "Bye {PLAYER_NAME}")};
  Dialogue().SetPlayerName("Alex");
  EXPECT_EQ(Dialogue().speeches[0].say, "Hello Alex, Alex!");
  EXPECT_EQ(Dialogue().speeches[1].say, "Bye Alex");
  Dialogue().SetPlayerName("Sam");
  EXPECT_EQ(Dialogue().playerName, "Sam");
  EXPECT_EQ(Dialogue().speeches[1].say, "Bye Alex");

  // A name that holds the placeholder itself is written in as it is.
  Dialogue().speeches = {MakeSpeech(1, Trigger::InitialSpeech, "Hi {PLAYER_NAME}")};
  // Inserted text must not be searched again: the name contains the placeholder, so a replacement
  // that restarted from the beginning would never finish.
  Dialogue().SetPlayerName("{PLAYER_NAME}x");
  EXPECT_EQ(Dialogue().speeches[0].say, "Hi {PLAYER_NAME}x");
}

TEST_F(DialogueTest, ABlankSpeechIsADefaultSpeech) {
  Dialogue().speeches = {MakeSpeech(8, Trigger::InitialSpeech)};
  Dialogue().AddBlankSpeech();
  ASSERT_EQ(Dialogue().speeches.size(), 2u);
  // A reference into the vector, good only while no speech is added or the list replaced.
  const Speech& blank = Dialogue().speeches[1];
  EXPECT_EQ(blank.uniqueID, 0);
  EXPECT_EQ(blank.speechTriggerType, Trigger::ManualGoToID);
  EXPECT_EQ(blank.randomChance, 10);
  EXPECT_TRUE(blank.playerResponses.empty());
  // An empty text is still a value, distinct from the missing value that a bad index gives.
  EXPECT_EQ(Dialogue().GetSpeechByIndex(1), "");
  EXPECT_EQ(Dialogue().GetFirstSpeech(player), 8);
}

// Walks the order of calls a caller is expected to follow: pick the opening, start, show the text,
// mark it played, follow a reply's gotoID, end.
TEST_F(DialogueTest, AConversationPausesTheBrainAndFollowsTheRepliesById) {
  Speech open = MakeSpeech(1, Trigger::InitialSpeech, "Who goes there?");
  open.playOnce = true;
  open.playerResponses = {{"A friend", 3}, {"None of your business", 2}};
  Dialogue().speeches = {open, MakeSpeech(2, Trigger::ManualGoToID, "Then go away."),
                         MakeSpeech(3, Trigger::ManualGoToID, "Welcome, friend."),
                         MakeSpeech(4, Trigger::InitialSpeech, "Back again?")};

  const int first = Dialogue().GetFirstSpeech(player);
  ASSERT_EQ(first, 1);
  Dialogue().StartConvo();
  EXPECT_TRUE(npc.brain->pause);
  EXPECT_EQ(Dialogue().GetSpeechByID(first), "Who goes there?");
  Dialogue().MarkHasPlayedByID(first);
  const int next = Dialogue().GetPlayerResponsesByID(first)->at(0).gotoID;
  EXPECT_EQ(Dialogue().GetSpeechByID(next), "Welcome, friend.");
  Dialogue().EndConvo();
  EXPECT_FALSE(npc.brain->pause);
  // Speech 1 plays once and has been marked, and 2 and 3 are manual, so the next conversation
  // opens with 4.
  EXPECT_EQ(Dialogue().GetFirstSpeech(player), 4);
}

// The flag speech stands first, so getting 7 proves that an unreadable flag counts as off instead
// of stopping the search. Choosing, starting and ending together log the missing brain a single
// time.
TEST_F(DialogueTest, WithoutABrainFlagsReadAsOffAndTheConversationGoesOn) {
  mindtest::Agent mute = mindtest::MakeAgent("Mute", {.brain = false, .dialogue = true});
  Speech s = MakeSpeech(6, Trigger::FlagActive);
  s.flag = "Met";
  mute.dialogue->speeches = {s, MakeSpeech(7, Trigger::InitialSpeech)};
  Frames(1);
  EXPECT_EQ(mute.dialogue->GetFirstSpeech(player), 7);
  mute.dialogue->StartConvo();
  mute.dialogue->EndConvo();
  EXPECT_EQ(LogCount("does not have a BRAIN"), 1) << AllLogs();
}

}  // namespace
