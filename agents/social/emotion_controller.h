#pragma once
// The agent's feelings: a mood (happiness, friendliness, fear), memories of how it feels about
// other actors, and needs that grow by themselves and switch brain flags while they lie in authored
// ranges. With live sight on, the mood is recomputed at an interval from the actors in sight.
// Nothing is saved: every value lives as long as the component.

#include <string>
#include <string_view>
#include <vector>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class Collider;
}

namespace vandrel {

class PerformanceCache;
class Brain;
class Awareness;

// How an actor is named in the settings and memories.
enum class ActorType : int {
  CharName = 0,  // by its Identity's charName
  Faction = 1,   // by its Identity's faction
  Tag = 2,       // by its scene tag
};

struct Personality {
  // The current mood; live sight overwrites it at every scan.
  float happiness = 0.0f;
  float friendliness = 0.0f;
  float fear = 0.0f;
  // Factors of the live-sight sums.
  float baseHappyChangeFactor = 1.0f;
  float baseFriendlyChangeFactor = 1.0f;
  float baseFearChangeFactor = 1.0f;
};

// Authored data only: nothing reads or writes it.
struct CustomScore {
  std::string varName;
  float baseChangeFactor = 0.0f;
  float varFloat = 0.0f;
};

struct EmotionToActor {
  // The base feelings toward one actor.
  struct Settings {
    std::string actorName;  // exact, case-sensitive
    ActorType actorType = ActorType::CharName;
    float baseFriendliness = 0.0f;
    float baseFear = 0.0f;
    float baseHappiness = 0.0f;
  };
  // The current feelings toward one actor, each kept within -100 to 100 by the increase operations.
  struct Memory {
    Memory() = default;
    Memory(std::string name, ActorType type, float friendlinessValue, float happinessValue, float fearValue);

    std::string actorName;
    ActorType actorType = ActorType::CharName;
    float friendliness = 0.0f;
    float happiness = 0.0f;
    float fear = 0.0f;
    std::vector<CustomScore> customScores;
  };

  std::vector<Settings> settings;  // lookups take the first (name, type) match
  std::vector<Memory> memory;      // may hold authored entries; the increase operations append
};

struct NeedCondition {
  float minVal = 0.0f;  // both ends of the range are included
  float maxVal = 0.0f;
  std::string enableThisFlag;   // brain flag on while the value lies in the range, off outside; empty: none
  std::string disableThisFlag;  // brain flag off while the value lies in the range; empty: none
};

struct Need {
  std::string varName;             // exact, case-sensitive
  float value = 0.0f;              // kept within -100 to 100
  float minIncreasePerSec = 0.3f;  // growth per second is drawn between the two (negative: falls)
  float maxIncreasePerSec = 5.0f;
  std::vector<NeedCondition> needConditions;  // list order; a later write to the same flag stands
};

struct LiveSight {
  bool enable = false;
  float scanInterval = 1.5f;  // seconds
};

class EmotionController : public Base {
 public:
  // Bounds of every memory value and need.
  static constexpr float kMinValue = -100.0f;
  static constexpr float kMaxValue = 100.0f;
  static constexpr float kStartDelay = 2.0f;        // seconds from the first run to DelayStart
  static constexpr float kNeedTickInterval = 1.0f;  // seconds between need ticks

  Personality personality;
  EmotionToActor emotionToActors;
  LiveSight liveSight;
  bool autoNeedIncrease = true;  // needs grow by themselves every second
  std::vector<Need> needs;
  std::vector<CustomScore> customScoreTypes;  // not read

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // The value of the first memory (name, type); 0 when there is none.
  float GetHappiness(std::string_view name, ActorType type) const;
  float GetFriendliness(std::string_view name, ActorType type) const;
  float GetFear(std::string_view name, ActorType type) const;
  // The base value of the first settings entry (name, type); 0 when there is none.
  float GetBaseHappiness(std::string_view name, ActorType type) const;
  float GetBaseFriendliness(std::string_view name, ActorType type) const;
  float GetBaseFear(std::string_view name, ActorType type) const;
  bool DoesMemoryExist(std::string_view name, ActorType type) const;
  // Appends a memory (name, type) at zero, without looking for an existing one. A type of 1 is
  // Faction, 2 is Tag, anything else CharName.
  void CreateNewMemoryEntry(const std::string& name, int type);

  // Adds `amount` to every memory (name, type) of the type text ("faction", "tag", anything else:
  // CharName; exact), creating one at zero first when none exists. Clamped to -100 to 100; an amount
  // that is not a finite number changes nothing.
  void IncreaseHappy(const std::string& name, float amount, std::string_view typeText);
  void IncreaseFriend(const std::string& name, float amount, std::string_view typeText);
  void IncreaseFear(const std::string& name, float amount, std::string_view typeText);
  // Adds `amount` to every need named `name`, clamped; no flag is touched. Non-finite: no change.
  void IncreaseNeed(std::string_view name, float amount);

  static ActorType ActorTypeFromText(std::string_view typeText);

  // Scheduled by name.
  void DelayStart();
  // One second of need growth, then every need condition writes its flags.
  // Cost: needs x conditions flag lookups in the brain's flag list, once a second.
  void ProcessAllNeeds();
  // One live-sight scan: the mood becomes the sum of the base feelings toward every actor in sight
  // (by faction and by tag), times the change factors. Skipped while the awareness is disabled;
  // without awareness the scan schedule ends.
  // Cost: six linear searches of the settings per collider in sight, once per scan interval.
  void GatherLiveSightScores();

 private:
  enum class Feeling { Happiness, Friendliness, Fear };

  const EmotionToActor::Memory* FindMemory(std::string_view name, ActorType type) const;
  const EmotionToActor::Settings* FindSettings(std::string_view name, ActorType type) const;
  void Increase(const std::string& name, float amount, std::string_view typeText, Feeling feeling);
  void WriteConditionFlags(const Need& need);
  bool CountsInSight(const platform::Collider* collider) const;
  Brain* OwnBrain();
  Awareness* OwnAwareness();

  platform::Ref<PerformanceCache> performanceCache_;
  bool brainWarned_ = false;  // the missing brain has been reported
};

}  // namespace vandrel
