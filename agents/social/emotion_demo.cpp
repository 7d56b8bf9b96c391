/*
 * Lets the player talk to one agent and change its feelings through button calls. Start fetches
 * the agent's emotion module and adds a zero memory of the player; the acts then shift that memory
 * under the player's charName. StartConversation picks the opening speech, freezes the brain and
 * lets DoSpeech show and play it. The talk ends through EndConversation, called by a button, by
 * the timer DoSpeech sets, or by Update when the agent or one of its modules is gone.
 */
#include "agents/social/emotion_demo.h"

#include "agents/brain/brain.h"
#include "agents/sense/identity.h"
#include "agents/social/emotion_controller.h"
#include "agents/social/player_choices.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace vandrel {

namespace {
// ActorTypeFromText has no case for this text; it reaches CharName as the fallback, which matches
// the type of the entry made in Start.
constexpr std::string_view kActorType = "charname";  // the acts address the player by its charName
}  // namespace

void EmotionDemo::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("StartConversation", &EmotionDemo::StartConversation);
  table.Bind("EndConversation", &EmotionDemo::EndConversation);
  table.Bind("GiveGold", &EmotionDemo::GiveGold);
  table.Bind("StealGold", &EmotionDemo::StealGold);
  table.Bind("GiveCompliment", &EmotionDemo::GiveCompliment);
  table.Bind("Insult", &EmotionDemo::Insult);
  table.Bind("Soothe", &EmotionDemo::Soothe);
  table.Bind("Threaten", &EmotionDemo::Threaten);
}

const std::string* EmotionDemo::PlayerCharName() const {
  const auto* identity = GetComponent<Identity>();
  return identity ? &identity->charName : nullptr;
}

void EmotionDemo::Start() {
  if (txtPlayerName && txtPlayerName->text.empty()) txtPlayerName->text = kDefaultPlayerName;
  platform::GameObject* agent = aiAgent.get();
  if (!agent) return;
  targetNPC = &agent->transform();
  // Fetched once: without an agent or emotion module at this moment, the acts stay without effect.
  emotions = agent->GetComponent<EmotionController>();
  const std::string* name = PlayerCharName();
  if (emotions && name) emotions->CreateNewMemoryEntry(*name, static_cast<int>(ActorType::CharName));
}

void EmotionDemo::Update() {
  if (isInConversation && (!aiAgent || !dialogueController || !npcBrain)) EndConversation();
}

void EmotionDemo::StartConversation() {
  if (isInConversation) return;
  platform::GameObject* agent = aiAgent.get();
  if (!agent) return;
  auto* dialogue = agent->GetComponent<DialogueController>();
  if (!dialogue) return;
  // An agent without a brain cannot be frozen for the talk, so it is not talked to.
  auto* brain = agent->GetComponent<Brain>();
  // Every check that can refuse the talk comes before the first change to this object's state, so
  // a refusal needs no clean-up here.
  if (!brain) return;
  bool qualified = false;
  const int opening = dialogue->GetFirstSpeech(&gameObject(), qualified);
  // An id of 0 can belong to a real speech, so `qualified` decides and not the number; -1 stands
  // for a dead agent.
  if (opening == -1 || !qualified) return;

  CancelInvoke("EndConversation");  // a timed end left from an earlier talk must not end this one
  dialogueController = dialogue;
  // Kept for DoSpeech, because asking again could draw a different speech from a Random trigger.
  openingSpeech_ = opening;
  firstTime = true;
  triggerSpeechUniqueID = 0;
  npcBrain = brain;
  brain->FreezeAIOnly();
  if (dialogueWindow) dialogueWindow->SetActive(true);
  DoSpeech();
  isInConversation = true;
}

void EmotionDemo::DoSpeech() {
  // Must come before the fetch below, since the name is written into the stored texts that
  // GetSpeechByID returns.
  dialogueController->SetPlayerName(txtPlayerName ? txtPlayerName->text : std::string(kDefaultPlayerName));
  if (firstTime) {
    dialogueController->StartConvo();
    triggerSpeechUniqueID = openingSpeech_;
    firstTime = false;
  }
  // No text comes back when the agent is dead or the id is absent; the talk then goes on with an
  // empty line.
  npcSays = dialogueController->GetSpeechByID(triggerSpeechUniqueID).value_or(std::string());
  // The speech's messages may have removed the agent's dialogue module: the next frame ends the talk.
  if (!dialogueController) return;
  dialogueController->MarkHasPlayedByID(triggerSpeechUniqueID);
  if (auto clip = dialogueController->GetSpeechAudioByID(triggerSpeechUniqueID)) {
    if (auto* source = GetComponent<platform::AudioSource>()) {
      source->clip = clip;
      source->Play();
    }
  }
  if (ShowSpeechAndReplies(*dialogueController, triggerSpeechUniqueID, npcSays, playerResponses, playerReplyGoToID,
                           txtNPCDialogue, txtPlayerChoices))
    return;
  // Nothing is left to answer, so the talk closes by itself after 4 seconds.
  Invoke("EndConversation", kEndDelayWithoutReplies);
}

// Each handle is checked separately because Update calls this when some of them are already gone;
// what remains is still released and the window closed.
void EmotionDemo::EndConversation() {
  if (!isInConversation) return;
  CancelInvoke("EndConversation");
  if (dialogueController) dialogueController->EndConvo();
  platform::Debug::Log("CONVERSATION ENDED");
  isInConversation = false;
  if (npcBrain) npcBrain->UnfreezeAIOnly();
  firstTime = false;
  triggerSpeechUniqueID = 0;
  if (dialogueWindow) dialogueWindow->SetActive(false);
}

void EmotionDemo::SpawnMoodEffect(Mood mood) {
  const platform::Ref<platform::GameObject>& templ =
      mood == Mood::Positive ? positiveEmotionEffect : negativeEmotionEffect;
  // A missing spawn point or template costs only the effect; the acts have changed the feelings
  // before they come here.
  if (!effectSpawnPt || !templ) return;
  platform::GameObject::Instantiate(*templ, effectSpawnPt->position(), platform::Quat::identity);
}

void EmotionDemo::GiveGold() {
  const std::string* name = PlayerCharName();
  if (!emotions || !name) return;
  emotions->IncreaseFriend(*name, 5.0f, kActorType);
  emotions->IncreaseHappy(*name, 5.0f, kActorType);
  SpawnMoodEffect(Mood::Positive);
}

// One theft weighs as much as four gifts: -20 against 4 * 5, in both friendliness and happiness,
// as long as no value hits a bound.
void EmotionDemo::StealGold() {
  const std::string* name = PlayerCharName();
  if (!emotions || !name) return;
  emotions->IncreaseFriend(*name, -20.0f, kActorType);
  emotions->IncreaseHappy(*name, -20.0f, kActorType);
  SpawnMoodEffect(Mood::Negative);
}

void EmotionDemo::GiveCompliment() {
  const std::string* name = PlayerCharName();
  if (!emotions || !name) return;
  emotions->IncreaseHappy(*name, 5.0f, kActorType);
  SpawnMoodEffect(Mood::Positive);
}

// Touches happiness alone, and two compliments make up for it (-10 + 2 * 5).
void EmotionDemo::Insult() {
  const std::string* name = PlayerCharName();
  if (!emotions || !name) return;
  emotions->IncreaseHappy(*name, -10.0f, kActorType);
  SpawnMoodEffect(Mood::Negative);
}

// The negative amount lowers fear, which may drop below zero: from 0 it goes to -5, down to the
// bound of -100.
void EmotionDemo::Soothe() {
  const std::string* name = PlayerCharName();
  if (!emotions || !name) return;
  emotions->IncreaseFear(*name, -5.0f, kActorType);
  SpawnMoodEffect(Mood::Positive);
}

// It takes three calls of Soothe to undo one threat (15 - 3 * 5), unless the upper bound cut the
// rise short.
void EmotionDemo::Threaten() {
  const std::string* name = PlayerCharName();
  if (!emotions || !name) return;
  emotions->IncreaseFear(*name, 15.0f, kActorType);
  SpawnMoodEffect(Mood::Negative);
}

}  // namespace vandrel
