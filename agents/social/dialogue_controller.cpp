/*
 * Selects what an agent says and hands out the text, audio and player responses of its speeches. A
 * conversation usually asks GetFirstSpeech for an ID, fetches the content by that ID and marks the
 * speech as played; fetching does not mark it. GetFirstSpeech also stores the partner, which later
 * receives the speech's player message. StartConvo and EndConvo pause and resume the brain around
 * the talk.
 */
#include "agents/social/dialogue_controller.h"

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/identity.h"
#include "agents/social/emotion_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace vandrel {

namespace {

constexpr std::string_view kTag = "Dialogue Controller";
constexpr int kChanceDrawEnd = 100;  // chance draws are whole numbers from 0 to 99

// Bounds both 0 mean "exactly 0"; a value of 0 fails every other range.
bool InRange(float value, float min, float max) {
  // With bounds 0 and 50, a value of 20 passes and a value of 0 does not.
  if (value == 0.0f) return min == 0.0f && max == 0.0f;
  return min <= value && value <= max;
}

}  // namespace

void DialogueController::Start() { performanceCache_ = GetComponent<PerformanceCache>(); }

PerformanceCache* DialogueController::Cache() const {
  // A script may open a conversation in the frame the agent appears, before this module's first run.
  if (!performanceCache_) performanceCache_ = GetComponent<PerformanceCache>();
  return performanceCache_.get();
}

Brain* DialogueController::OwnBrain() {
  PerformanceCache* cache = Cache();
  Brain* brain = cache ? cache->brain.get() : nullptr;
  // The flag limits the warning to one per module, since a flag speech would otherwise repeat it
  // at each query. Callers must still handle null.
  if (!brain && !brainWarned_) {
    brainWarned_ = true;
    LogWarning(kTag, "Your AI object " + gameObject().name +
                         " does not have a BRAIN component attached. Flags read as off and the brain is not paused.");
  }
  return brain;
}

bool DialogueController::IsDead() const {
  // An agent without a cache or a health module counts as alive, and with playOnlyIfAlive off,
  // death is not looked at.
  if (!playOnlyIfAlive) return false;
  PerformanceCache* cache = Cache();
  const Health* health = cache ? cache->healthMod.get() : nullptr;
  return health && !health->alive;
}

int DialogueController::GetFirstSpeech(platform::GameObject* partner) {
  bool qualified = false;
  return GetFirstSpeech(partner, qualified);
}

// Returns -1 for a dead agent, 0 when no speech qualifies, otherwise the speech's ID. A speech may
// itself have ID 0, and `qualified` tells that case from no match. A dead agent returns before the
// partner is stored, so talkingToPlayer keeps its former value.
int DialogueController::GetFirstSpeech(platform::GameObject* partner, bool& qualified) {
  qualified = false;
  if (IsDead()) return -1;
  talkingToPlayer = partner;
  const PerformanceCache* cache = Cache();
  // The cache is used only once it reports ready; before that the module is looked up on the
  // object itself, so an early conversation still finds it.
  const EmotionController* emotion =
      cache && cache->isReady ? cache->Module<EmotionController>() : GetComponent<EmotionController>();
  // List order is priority: an InitialSpeech that can repeat hides everything after it.
  for (const Speech& speech : speeches) {
    if (!Qualifies(speech, partner, emotion)) continue;
    qualified = true;
    return speech.uniqueID;
  }
  return 0;
}

bool DialogueController::Qualifies(const Speech& s, const platform::GameObject* partner,
                                   const EmotionController* emotion) {
  const bool available = !s.playOnce || !s.hasPlayed;
  switch (s.speechTriggerType) {
    case SpeechTriggerType::InitialSpeech: return available;
    case SpeechTriggerType::FlagActive: {
      if (!available || s.flag.empty()) return false;
      Brain* brain = OwnBrain();
      if (!brain) return false;
      return s.isGlobalFlag ? brain->GetGlobalFlag(s.flag) : brain->GetFlag(s.flag);
    }
    case SpeechTriggerType::Random: return available && platform::Random::Range(0, kChanceDrawEnd) <= s.randomChance;
    case SpeechTriggerType::FeelingToSelf: {
      // The values compared are the agent's own, yet a partner is still required, so this trigger
      // fails when nobody is passed in.
      if (!emotion || !available || !partner) return false;
      const Personality& p = emotion->personality;
      return InRange(p.friendliness, s.minFriend, s.maxFriend) && InRange(p.fear, s.minFear, s.maxFear) &&
             InRange(p.happiness, s.minHappy, s.maxHappy);
    }
    case SpeechTriggerType::FeelingToPlayer: {
      if (!emotion || !available || !partner) return false;
      const Identity* identity = partner->GetComponent<Identity>();
      if (!identity) return false;
      // Feelings are looked up by display name, so partners that share a charName also share the
      // result.
      const std::string& name = identity->charName;
      return InRange(emotion->GetFriendliness(name, ActorType::CharName), s.minFriendP, s.maxFriendP) &&
             InRange(emotion->GetFear(name, ActorType::CharName), s.minFearP, s.maxFearP) &&
             InRange(emotion->GetHappiness(name, ActorType::CharName), s.minHappyP, s.maxHappyP);
    }
    // Never chosen automatically; such a speech is reached by asking for its ID or index.
    case SpeechTriggerType::ManualGoToID: return false;
  }
  return false;
}

const DialogueController::Speech* DialogueController::FindByID(int id) const {
  for (const Speech& s : speeches)
    if (s.uniqueID == id) return &s;
  return nullptr;
}

bool DialogueController::IndexInRange(int index) const {
  return index >= 0 && index < static_cast<int>(speeches.size());
}

void DialogueController::SendSpeechMessages(const Speech& speech) {
  // Copies: a receiver may change the speech list while the message is delivered.
  const std::string self = speech.sendMessageFunctionSelf;
  const std::string player = speech.sendMessageFunctionPlayer;
  if (!self.empty()) gameObject().SendMessage(self);
  if (!player.empty() && talkingToPlayer) talkingToPlayer->SendMessage(player);
}

std::optional<std::string> DialogueController::GetSpeechByID(int id) {
  if (IsDead()) return std::nullopt;
  const Speech* speech = FindByID(id);
  if (!speech) return std::nullopt;
  // The text is copied before the messages go out, because a receiver that changes the list can
  // leave `speech` pointing at freed memory.
  std::string text = speech->say;
  SendSpeechMessages(*speech);
  return text;
}

std::optional<std::string> DialogueController::GetSpeechByIndex(int index) {
  if (!IndexInRange(index) || IsDead()) return std::nullopt;
  const Speech& speech = speeches[static_cast<size_t>(index)];
  std::string text = speech.say;
  // `speech` must not be read after this call, for the same reason as in GetSpeechByID.
  SendSpeechMessages(speech);
  return text;
}

std::shared_ptr<platform::AudioClip> DialogueController::GetSpeechAudioByID(int id) const {
  // Entries without a clip are passed over, so with a repeated ID the audio may come from a later
  // entry than the text. Unlike the text lookups, this one also answers for a dead agent.
  for (const Speech& s : speeches)
    if (s.uniqueID == id && s.audioC) return s.audioC;
  return nullptr;
}

std::optional<std::vector<DialogueController::PlayerResponse>> DialogueController::GetPlayerResponsesByID(
    int id) const {
  if (IsDead()) return std::nullopt;
  // A speech without responses gives nullopt here, while the lookup by index returns an empty list
  // for it.
  for (const Speech& s : speeches)
    if (s.uniqueID == id && !s.playerResponses.empty()) return s.playerResponses;
  return std::nullopt;
}

std::optional<std::vector<DialogueController::PlayerResponse>> DialogueController::GetPlayerResponsesByIndex(
    int index) const {
  if (!IndexInRange(index) || IsDead()) return std::nullopt;
  return speeches[static_cast<size_t>(index)].playerResponses;
}

void DialogueController::MarkHasPlayed(int index) {
  if (IndexInRange(index)) speeches[static_cast<size_t>(index)].hasPlayed = true;
}

bool DialogueController::MarkHasPlayedByID(int id) {
  // Marks only the first entry with this ID, the same one FindByID returns; a later duplicate
  // stays unplayed.
  for (Speech& s : speeches) {
    if (s.uniqueID != id) continue;
    s.hasPlayed = true;
    return true;
  }
  return false;
}

void DialogueController::SetPlayerName(const std::string& name) {
  playerName = name;
  // The stored texts themselves are rewritten and lose their placeholder. A second call with
  // another name therefore updates playerName but not the texts already filled in; speeches added
  // later need a new call.
  for (Speech& s : speeches) {
    size_t at = 0;
    // Searching on after the inserted name keeps a name that holds the placeholder from looping.
    while ((at = s.say.find(kPlayerNamePlaceholder, at)) != std::string::npos) {
      s.say.replace(at, kPlayerNamePlaceholder.size(), name);
      at += name.size();
    }
  }
}

void DialogueController::StartConvo() {
  // Nothing else here resumes the brain, so whoever starts a conversation must also call EndConvo.
  if (Brain* brain = OwnBrain()) brain->Pause();
}

void DialogueController::EndConvo() {
  if (Brain* brain = OwnBrain()) brain->Resume();
}

// Growing the list may move its entries, so pointers and references to speeches taken earlier must
// not be used afterwards.
void DialogueController::AddBlankSpeech() { speeches.emplace_back(); }

}  // namespace vandrel
