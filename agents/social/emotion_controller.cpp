/*
 * Keeps an agent's mood, its memories of other actors and its needs, and turns need values into
 * brain flags. Start schedules DelayStart, which sets up two independent timers: one replaces the
 * mood with sums of authored base feelings toward what the awareness sees, the other grows the
 * needs and writes their flags. The memories sit apart from both timers: the increase calls change
 * them and the getters read them. Brain and awareness are reached through the PerformanceCache,
 * which is looked up again as long as it is missing.
 */
#include "agents/social/emotion_controller.h"

#include <algorithm>
#include <cmath>

#include "agents/brain/brain.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"

namespace vandrel {

namespace {

constexpr std::string_view kTag = "Emotion Controller";

// An ActorType can hold a number outside the enum; a lookup with one finds nothing, even when an
// entry carries the same number.
bool IsKnownType(ActorType type) {
  return type == ActorType::CharName || type == ActorType::Faction || type == ActorType::Tag;
}

float Clamp(float value) { return std::clamp(value, EmotionController::kMinValue, EmotionController::kMaxValue); }

}  // namespace

EmotionToActor::Memory::Memory(std::string name, ActorType type, float friendlinessValue, float happinessValue,
                               float fearValue)
    : actorName(std::move(name)),
      actorType(type),
      friendliness(friendlinessValue),
      happiness(happinessValue),
      fear(fearValue) {}

// The scheduling calls address these methods by text, so a renamed method needs the same new
// string here and wherever it is scheduled or cancelled.
void EmotionController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("DelayStart", &EmotionController::DelayStart);
  table.Bind("ProcessAllNeeds", &EmotionController::ProcessAllNeeds);
  table.Bind("GatherLiveSightScores", &EmotionController::GatherLiveSightScores);
}

void EmotionController::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  Invoke("DelayStart", kStartDelay);
}

// Both choices are made once, here: needs added later to a list that was empty get no tick, and
// live sight switched on later starts no scan. Each timer first waits one interval, so with the
// defaults the needs tick about 3 seconds after Start (2 + 1) and the first scan follows at 3.5 (2
// + 1.5).
void EmotionController::DelayStart() {
  if (liveSight.enable) InvokeRepeating("GatherLiveSightScores", liveSight.scanInterval, liveSight.scanInterval);
  if (!needs.empty()) InvokeRepeating("ProcessAllNeeds", kNeedTickInterval, kNeedTickInterval);
}

// The pointer leads into the memory vector and may dangle once an entry is appended, so read it at
// once and do not keep it.
const EmotionToActor::Memory* EmotionController::FindMemory(std::string_view name, ActorType type) const {
  if (!IsKnownType(type)) return nullptr;
  for (const EmotionToActor::Memory& m : emotionToActors.memory)
    if (m.actorType == type && m.actorName == name) return &m;
  return nullptr;
}

const EmotionToActor::Settings* EmotionController::FindSettings(std::string_view name, ActorType type) const {
  if (!IsKnownType(type)) return nullptr;
  for (const EmotionToActor::Settings& s : emotionToActors.settings)
    if (s.actorType == type && s.actorName == name) return &s;
  return nullptr;
}

// A result of 0 can mean a missing memory or a stored zero; DoesMemoryExist tells them apart.
float EmotionController::GetHappiness(std::string_view name, ActorType type) const {
  const EmotionToActor::Memory* m = FindMemory(name, type);
  return m ? m->happiness : 0.0f;
}

float EmotionController::GetFriendliness(std::string_view name, ActorType type) const {
  const EmotionToActor::Memory* m = FindMemory(name, type);
  return m ? m->friendliness : 0.0f;
}

float EmotionController::GetFear(std::string_view name, ActorType type) const {
  const EmotionToActor::Memory* m = FindMemory(name, type);
  return m ? m->fear : 0.0f;
}

float EmotionController::GetBaseHappiness(std::string_view name, ActorType type) const {
  const EmotionToActor::Settings* s = FindSettings(name, type);
  return s ? s->baseHappiness : 0.0f;
}

float EmotionController::GetBaseFriendliness(std::string_view name, ActorType type) const {
  const EmotionToActor::Settings* s = FindSettings(name, type);
  return s ? s->baseFriendliness : 0.0f;
}

float EmotionController::GetBaseFear(std::string_view name, ActorType type) const {
  const EmotionToActor::Settings* s = FindSettings(name, type);
  return s ? s->baseFear : 0.0f;
}

bool EmotionController::DoesMemoryExist(std::string_view name, ActorType type) const {
  return FindMemory(name, type) != nullptr;
}

// A duplicate lands behind the existing entry, so the getters go on answering from the older one,
// while Increase changes both.
void EmotionController::CreateNewMemoryEntry(const std::string& name, int type) {
  const ActorType actorType = type == 1 ? ActorType::Faction : type == 2 ? ActorType::Tag : ActorType::CharName;
  emotionToActors.memory.emplace_back(name, actorType, 0.0f, 0.0f, 0.0f);
}

ActorType EmotionController::ActorTypeFromText(std::string_view typeText) {
  if (typeText == "faction") return ActorType::Faction;
  if (typeText == "tag") return ActorType::Tag;
  return ActorType::CharName;
}

void EmotionController::IncreaseHappy(const std::string& name, float amount, std::string_view typeText) {
  Increase(name, amount, typeText, Feeling::Happiness);
}

void EmotionController::IncreaseFriend(const std::string& name, float amount, std::string_view typeText) {
  Increase(name, amount, typeText, Feeling::Friendliness);
}

void EmotionController::IncreaseFear(const std::string& name, float amount, std::string_view typeText) {
  Increase(name, amount, typeText, Feeling::Fear);
}

void EmotionController::Increase(const std::string& name, float amount, std::string_view typeText, Feeling feeling) {
  // A NaN would stick in the memory for good: clamping does not remove it.
  if (!std::isfinite(amount)) return;
  const ActorType type = ActorTypeFromText(typeText);
  // Creating the entry first gives the loop below at least one match, so the first change toward
  // an unknown actor counts too.
  if (!DoesMemoryExist(name, type)) emotionToActors.memory.emplace_back(name, type, 0.0f, 0.0f, 0.0f);
  for (EmotionToActor::Memory& m : emotionToActors.memory) {
    if (m.actorType != type || m.actorName != name) continue;
    float& value = feeling == Feeling::Happiness      ? m.happiness
                   : feeling == Feeling::Friendliness ? m.friendliness
                                                      : m.fear;
    // Each match is clamped by itself and the excess is lost: 98 plus 5 stops at 100, and a later
    // -5 gives 95, not 98.
    value = Clamp(value + amount);
  }
}

void EmotionController::IncreaseNeed(std::string_view name, float amount) {
  if (!std::isfinite(amount)) return;
  for (Need& need : needs)
    if (need.varName == name) need.value = Clamp(need.value + amount);
}

void EmotionController::ProcessAllNeeds() {
  for (Need& need : needs) {
    if (autoNeedIncrease) {
      // The rate is added unscaled because a tick lasts one second; another kNeedTickInterval
      // would change how fast needs grow. Equal bounds skip the random draw.
      const float growth = need.minIncreasePerSec == need.maxIncreasePerSec
                               ? need.maxIncreasePerSec
                               : platform::Random::Range(need.minIncreasePerSec, need.maxIncreasePerSec);
      if (std::isfinite(growth)) need.value = Clamp(need.value + growth);
    }
    // Runs with automatic growth off as well, so a change made by IncreaseNeed reaches the flags
    // at the next tick.
    WriteConditionFlags(need);
  }
}

void EmotionController::WriteConditionFlags(const Need& need) {
  bool anyFlag = false;
  for (const NeedCondition& c : need.needConditions)
    anyFlag = anyFlag || !c.enableThisFlag.empty() || !c.disableThisFlag.empty();
  // Leaving before OwnBrain spares an agent whose needs name no flags the warning about a missing
  // brain.
  if (!anyFlag) return;
  Brain* brain = OwnBrain();
  if (!brain) return;
  // Outside the range the enable flag is switched off but the disable flag is left as it is. With
  // a range of 50 to 100, a value of 60 sets the first on and the second off; at 40 the first goes
  // off and the second stays. Conditions sharing a flag overwrite each other in list order: ranges
  // 0 to 50 and 60 to 100 with the same enable flag leave it off at 30, because the second one
  // writes last.
  for (const NeedCondition& c : need.needConditions) {
    if (c.minVal <= need.value && need.value <= c.maxVal) {
      if (!c.enableThisFlag.empty()) brain->SetFlag(c.enableThisFlag, true);
      if (!c.disableThisFlag.empty()) brain->SetFlag(c.disableThisFlag, false);
    } else if (!c.enableThisFlag.empty()) {
      brain->SetFlag(c.enableThisFlag, false);
    }
  }
}

Brain* EmotionController::OwnBrain() {
  if (!performanceCache_) performanceCache_ = GetComponent<PerformanceCache>();
  Brain* brain = performanceCache_ ? performanceCache_->brain.get() : nullptr;
  // The need timer comes here every second, hence one warning per component. The lookup itself is
  // repeated, so a brain that turns up later is used.
  if (!brain && !brainWarned_) {
    brainWarned_ = true;
    LogWarning(kTag, "Your AI object " + gameObject().name +
                         " does not have a BRAIN component attached. Needs do not switch flags.");
  }
  return brain;
}

Awareness* EmotionController::OwnAwareness() {
  if (!performanceCache_) performanceCache_ = GetComponent<PerformanceCache>();
  return performanceCache_ ? performanceCache_->awareMod.get() : nullptr;
}

bool EmotionController::CountsInSight(const platform::Collider* collider) const {
  // The scan sphere holds the agent's own colliders too; feelings are about others.
  return collider && !collider->gameObject().isDestroying() && !collider->transform().IsChildOf(transform());
}

void EmotionController::GatherLiveSightScores() {
  Awareness* awareness = OwnAwareness();
  if (!awareness) {
    CancelInvoke("GatherLiveSightScores");
    return;
  }
  // A switched-off awareness keeps its last list; the mood waits for it to see again.
  if (!awareness->enabled()) return;

  float happy = 0.0f;
  float friendly = 0.0f;
  float fear = 0.0f;
  for (const platform::Ref<platform::Collider>& ref : awareness->objectsWithinSight) {
    const platform::Collider* collider = ref.get();
    if (!CountsInSight(collider)) continue;
    const platform::GameObject& obj = collider->gameObject();
    const Identity* identity = obj.GetComponent<Identity>();
    // Without an Identity the object is skipped entirely, so its tag does not count either.
    if (!identity) continue;
    happy += GetBaseHappiness(identity->faction, ActorType::Faction) + GetBaseHappiness(obj.tag, ActorType::Tag);
    friendly +=
        GetBaseFriendliness(identity->faction, ActorType::Faction) + GetBaseFriendliness(obj.tag, ActorType::Tag);
    fear += GetBaseFear(identity->faction, ActorType::Faction) + GetBaseFear(obj.tag, ActorType::Tag);
  }
  // The sums replace the old mood, so an empty view brings it to 0. They are not clamped: two
  // actors worth 10 by faction and 5 by tag, with a factor of 4, give (15 + 15) * 4 = 120.
  personality.happiness = happy * personality.baseHappyChangeFactor;
  personality.friendliness = friendly * personality.baseFriendlyChangeFactor;
  personality.fear = fear * personality.baseFearChangeFactor;
}

}  // namespace vandrel
