#pragma once
// The player's side of a conversation: walking up to an agent with a dialogue module opens its
// window, the digit keys 1 to 4 pick a reply (the reply's speech follows), and walking away or a
// speech without replies ends it. While talking the partner's brain is frozen and paused.
//
// Cost per frame while talking: one distance and four key reads.

#include <cstdint>
#include <string>
#include <vector>

#include "agents/social/dialogue_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Collider;
class SphereCollider;
class Text;
class Transform;
}  // namespace platform

namespace vandrel {
class Brain;
}

namespace game {

class DialogueTrigger : public platform::Behaviour {
 public:
  static constexpr float kEndDelayWithoutReplies = 7.0f;  // seconds from a speech without replies to the end
  static constexpr int kReplyKeys = 4;                    // digit keys 1 to 4, tested in that order

  float rangeToDetectDialogue = 2.0f;                  // radius of the trigger sphere, world units
  float rangeToEndDialogue = 5.0f;                     // the conversation ends beyond this distance to the partner
  platform::Ref<platform::GameObject> dialogueWindow;  // may be empty: nothing is shown or hidden
  platform::Ref<platform::Text> txtNPCDialogue;        // may be empty
  platform::Ref<platform::Text> txtPlayerChoices;      // may be empty

  // Runtime state.
  platform::Ref<vandrel::Brain> npcBrain;
  platform::Ref<vandrel::DialogueController> dialogueController;
  int32_t triggerSpeechUniqueID = 0;
  std::string npcSays;
  platform::Ref<platform::Transform> targetNPC;
  std::vector<vandrel::DialogueController::PlayerResponse> playerResponses;
  std::vector<int32_t> playerReplyGoToID;  // read by nothing in the game
  bool firstTime = true;
  bool isInConversation = false;
  platform::Ref<platform::SphereCollider> sphereColl;

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

  // Ends the running conversation (a pending timed end is dropped); nothing while idle.
  void EndConversation();

 private:
  void DoSpeech();
  // The partner, its dialogue module and its brain are all still there.
  bool PartnerPresent() const;

  int32_t openingSpeech_ = 0;  // chosen once, when the conversation opens
};

}  // namespace game
