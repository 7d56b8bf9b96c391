/*
 * Runs a conversation around the flag isInConversation. OnTriggerEnter chooses the partner and the
 * opening speech and freezes the partner's brain, DoSpeech plays one speech and collects its
 * replies, and Update turns a released digit key into the next speech. EndConversation undoes the
 * setup, whether Update, the timed call or a call by name reaches it. The partner can vanish in
 * mid-talk, so its references are tested again along the way.
 */
#include "game/samples/dialogue_trigger.h"

#include <array>

#include "agents/brain/brain.h"
#include "agents/social/player_choices.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/text.h"

namespace game {

using platform::KeyCode;

namespace {
// The position of a key is also the index of the reply it picks, so the order matters.
constexpr std::array<KeyCode, DialogueTrigger::kReplyKeys> kKeys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                                                 KeyCode::Alpha4};
}  // namespace

void DialogueTrigger::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("EndConversation", &DialogueTrigger::EndConversation);
}

void DialogueTrigger::Start() {
  auto* sphere = gameObject().AddComponent<platform::SphereCollider>();
  // The range is copied once; changing rangeToDetectDialogue later does not resize the sphere.
  sphere->radius = rangeToDetectDialogue;
  sphere->isTrigger = true;
  sphereColl = sphere;
}

void DialogueTrigger::OnTriggerEnter(platform::Collider& other) {
  // Keeps a second agent that walks into range from taking over the running talk.
  if (isInConversation) return;
  platform::GameObject& partner = other.gameObject();
  if (&partner == &gameObject()) return;
  auto* dialogue = partner.GetComponent<vandrel::DialogueController>();
  if (!dialogue) return;
  // A partner without a brain cannot be frozen for the talk, so it is not talked to.
  auto* brain = partner.GetComponent<vandrel::Brain>();
  if (!brain) return;
  bool qualified = false;
  const int opening = dialogue->GetFirstSpeech(&gameObject(), qualified);
  // Nothing has been changed up to here, so a partner with no suitable opening is left as it was.
  if (opening == -1 || !qualified) return;

  CancelInvoke("EndConversation");  // a timed end left from an earlier talk must not end this one
  targetNPC = &partner.transform();
  dialogueController = dialogue;
  openingSpeech_ = opening;
  // Makes DoSpeech start the partner's conversation and replace the 0 below with openingSpeech_.
  firstTime = true;
  triggerSpeechUniqueID = 0;
  npcBrain = brain;
  brain->FreezeAIOnly();
  if (dialogueWindow) dialogueWindow->SetActive(true);
  DoSpeech();
  isInConversation = true;
}

bool DialogueTrigger::PartnerPresent() const { return targetNPC && dialogueController && npcBrain; }

void DialogueTrigger::Update() {
  if (!isInConversation) return;
  // The presence test must come first, because the distance reads targetNPC. With the default
  // ranges a talk opened at about 2 units survives until the partner is more than 5 away, so small
  // movements at the edge of the sphere do not end it.
  if (!PartnerPresent() ||
      platform::Vec3::Distance(transform().position(), targetNPC->position()) > rangeToEndDialogue) {
    EndConversation();
    return;
  }
  for (size_t k = 0; k < kKeys.size(); ++k) {
    // Reacts to the release of a key, so holding it does not skip through speeches. With two
    // replies on offer, keys 3 and 4 do nothing.
    if (!platform::Input::GetKeyUp(kKeys[k]) || k >= playerResponses.size()) continue;
    triggerSpeechUniqueID = playerResponses[k].gotoID;
    DoSpeech();
    // DoSpeech has refilled playerResponses, so testing the remaining keys now would match them
    // against the replies of the new speech.
    return;
  }
}

void DialogueTrigger::DoSpeech() {
  if (firstTime) {
    dialogueController->StartConvo();
    triggerSpeechUniqueID = openingSpeech_;
    firstTime = false;
  }
  // An ID without a speech gives an empty text instead of failing.
  npcSays = dialogueController->GetSpeechByID(triggerSpeechUniqueID).value_or(std::string());
  // The speech's messages may have removed the partner's dialogue module: the next frame ends the talk.
  if (!dialogueController) return;
  dialogueController->MarkHasPlayedByID(triggerSpeechUniqueID);
  if (auto clip = dialogueController->GetSpeechAudioByID(triggerSpeechUniqueID)) {
    if (auto* source = GetComponent<platform::AudioSource>()) {
      source->clip = clip;
      source->Play();
    }
  }
  // A speech that offers replies waits for a key; otherwise the talk ends by itself after
  // kEndDelayWithoutReplies.
  if (vandrel::ShowSpeechAndReplies(*dialogueController, triggerSpeechUniqueID, npcSays, playerResponses,
                                    playerReplyGoToID, txtNPCDialogue, txtPlayerChoices))
    return;
  Invoke("EndConversation", kEndDelayWithoutReplies);
}

void DialogueTrigger::EndConversation() {
  if (!isInConversation) return;
  CancelInvoke("EndConversation");
  // The dialogue module and the brain are tested separately, since the loss of either one is a
  // reason for Update to call this.
  if (dialogueController) dialogueController->EndConvo();
  platform::Debug::Log("CONVERSATION ENDED");
  isInConversation = false;
  if (npcBrain) npcBrain->UnfreezeAIOnly();
  firstTime = false;
  triggerSpeechUniqueID = 0;
  if (dialogueWindow) dialogueWindow->SetActive(false);
}

}  // namespace game
