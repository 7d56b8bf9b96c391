#pragma once
// The player's side of the emotion demonstration: buttons open a conversation with one agent and
// give it gold, steal it, compliment, insult, soothe or threaten it. Each act changes the agent's
// memory of the player, which in turn changes what the agent says.
//
// Cost per frame while talking: three handle checks (the partner may vanish mid-talk).

#include <cstdint>
#include <string>
#include <vector>

#include "agents/social/dialogue_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class SphereCollider;
class Text;
class Transform;
}  // namespace platform

namespace vandrel {

class Brain;
class EmotionController;

class EmotionDemo : public platform::Behaviour {
 public:
  static constexpr float kEndDelayWithoutReplies = 4.0f;  // seconds from a speech without replies to the end
  static constexpr const char* kDefaultPlayerName = "Alex";

  platform::Ref<platform::GameObject> aiAgent;                // the agent; may be empty: every act does nothing
  platform::Ref<platform::GameObject> dialogueWindow;         // may be empty
  platform::Ref<platform::Text> txtNPCDialogue;               // may be empty
  platform::Ref<platform::Text> txtPlayerChoices;             // may be empty
  platform::Ref<platform::Text> txtPlayerName;                // may be empty: the player has no typed name
  platform::Ref<platform::Transform> effectSpawnPt;           // may be empty: no mood effects
  platform::Ref<platform::GameObject> positiveEmotionEffect;  // template; may be empty
  platform::Ref<platform::GameObject> negativeEmotionEffect;  // template; may be empty

  // Runtime state.
  platform::Ref<Brain> npcBrain;
  platform::Ref<DialogueController> dialogueController;
  int32_t triggerSpeechUniqueID = 0;
  std::string npcSays;
  std::vector<DialogueController::PlayerResponse> playerResponses;
  std::vector<int32_t> playerReplyGoToID;  // read by nothing in the game

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void Update() override;

  // Opens a conversation when the agent has a dialogue module, a brain and an opening speech for
  // the player; nothing while one runs.
  void StartConversation();
  // Ends the running conversation (a pending timed end is dropped); nothing while idle.
  void EndConversation();
  // The acts. Each needs the agent's emotion module and the player's Identity, else does nothing.
  void GiveGold();
  void StealGold();
  void GiveCompliment();
  void Insult();
  void Soothe();
  void Threaten();

  bool IsInConversation() const { return isInConversation; }
  EmotionController* Emotions() const { return emotions.get(); }

 private:
  enum class Mood { Positive, Negative };

  void DoSpeech();
  // The player's name for the agent's memory; null without an Identity on the player.
  const std::string* PlayerCharName() const;
  void SpawnMoodEffect(Mood mood);

  platform::Ref<EmotionController> emotions;
  platform::Ref<platform::Transform> targetNPC;
  bool firstTime = true;
  bool isInConversation = false;
  int32_t openingSpeech_ = 0;  // chosen once, when the conversation opens
};

}  // namespace vandrel
