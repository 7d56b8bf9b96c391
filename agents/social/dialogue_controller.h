#pragma once
// An agent's authored conversation: speeches with a text, an id, an optional clip, a trigger that
// says when the speech may open a conversation, and the replies offered to the player, each naming
// the id of the speech that answers it. A conversation script drives it: it asks for the opening
// speech, fetches texts, clips and replies, marks speeches as played and pauses the brain meanwhile.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
struct AudioClip;
}  // namespace platform

namespace vandrel {

class PerformanceCache;
class EmotionController;
class Health;
class Brain;

class DialogueController : public Base {
 public:
  // When a speech may open a conversation.
  enum class SpeechTriggerType : int {
    ManualGoToID = 0,     // never: reached only through replies and lookups
    InitialSpeech = 1,    // always (while available)
    Random = 2,           // when a draw from 0 to 99 is at most randomChance
    FlagActive = 3,       // while `flag` is on
    FeelingToSelf = 4,    // while the agent's own mood lies in the ranges
    FeelingToPlayer = 5,  // while the agent's memory of the partner lies in the P ranges
  };

  struct PlayerResponse {
    std::string reply;
    int gotoID = 1;         // uniqueID of the speech that answers this reply
    bool endConvo = false;  // read by no operation
  };

  // Feeling ranges: a value of exactly 0 passes only bounds that are both 0; any other value passes
  // when min <= value <= max.
  struct Speech {
    std::string say;   // may hold "{PLAYER_NAME}"
    int uniqueID = 0;  // meant to be unique; lookups take the first match
    std::shared_ptr<platform::AudioClip> audioC;
    bool playOnce = false;
    bool hasPlayed = false;
    SpeechTriggerType speechTriggerType = SpeechTriggerType::ManualGoToID;
    int randomChance = 10;
    bool isGlobalFlag = false;
    std::string flag;
    float minFriend = 0.0f, maxFriend = 0.0f, minHappy = 0.0f, maxHappy = 0.0f, minFear = 0.0f, maxFear = 0.0f;
    float minFriendP = 0.0f, maxFriendP = 0.0f, minHappyP = 0.0f, maxHappyP = 0.0f, minFearP = 0.0f, maxFearP = 0.0f;
    std::string sendMessageFunctionSelf;    // sent to the agent on every fetch of the text; empty: none
    std::string sendMessageFunctionPlayer;  // sent to the partner on every fetch of the text; empty: none
    std::vector<PlayerResponse> playerResponses;
  };

  static constexpr std::string_view kPlayerNamePlaceholder = "{PLAYER_NAME}";

  bool playOnlyIfAlive = true;  // a dead agent does not talk
  std::vector<Speech> speeches;
  platform::Ref<platform::GameObject> talkingToPlayer;  // the partner, set by GetFirstSpeech
  std::string playerName;                               // set by SetPlayerName

  void Start() override;

  // The uniqueID of the first available speech whose trigger holds for `partner`: -1 when the agent
  // is dead (nothing changes then), 0 when none qualifies. `qualified` tells a speech whose id is 0
  // from no speech at all. Without a partner no feeling trigger qualifies, nor FeelingToPlayer
  // without an Identity on the partner.
  int GetFirstSpeech(platform::GameObject* partner);
  int GetFirstSpeech(platform::GameObject* partner, bool& qualified);

  // The text of the first speech with that id, after sending its messages; none when dead or absent.
  std::optional<std::string> GetSpeechByID(int id);
  // The same by list position [0 <= index < speeches.size()].
  std::optional<std::string> GetSpeechByIndex(int index);
  // The clip of the first speech with that id and a clip; answers also when dead.
  std::shared_ptr<platform::AudioClip> GetSpeechAudioByID(int id) const;
  // The replies of the first speech with that id whose reply list is not empty; none when dead.
  std::optional<std::vector<PlayerResponse>> GetPlayerResponsesByID(int id) const;
  // The replies of the speech at that list position, possibly empty; none when dead or out of range.
  std::optional<std::vector<PlayerResponse>> GetPlayerResponsesByIndex(int index) const;
  // Marks the speech at that list position as played; out of range: nothing.
  void MarkHasPlayed(int index);
  // Marks the first speech with that id as played; false when no speech has it.
  bool MarkHasPlayedByID(int id);
  // Replaces every placeholder in the stored texts, so only the first name given is written in.
  void SetPlayerName(const std::string& name);
  void StartConvo();  // pauses the brain
  void EndConvo();    // resumes the brain
  // Appends a speech with the default values.
  void AddBlankSpeech();

  bool IsDead() const;

 private:
  bool Qualifies(const Speech& speech, const platform::GameObject* partner, const EmotionController* emotion);
  void SendSpeechMessages(const Speech& speech);
  const Speech* FindByID(int id) const;
  bool IndexInRange(int index) const;
  PerformanceCache* Cache() const;
  Brain* OwnBrain();

  mutable platform::Ref<PerformanceCache> performanceCache_;
  bool brainWarned_ = false;  // a missing brain has been reported
};

}  // namespace vandrel
