#pragma once
// Named effects played on the agent. Every other module asks for an effect only by its name; one
// record can play a sound, spawn objects, drive the animator, push the agent aside, drop attached
// objects, switch to ragdoll, play further effects, destroy the agent, stop its modules and change
// its factions, always in that order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class AudioSource;
class GameObject;
class Texture2D;
class Transform;
struct AudioClip;
}  // namespace platform

namespace vandrel {

class PerformanceCache;

class EffectsBuilder : public Base, public AgentEffects {
 public:
  enum class SpawnMode { SpawnAll = 0, SpawnOneRandom = 1 };
  // Zero means true: a record left at its defaults sets its bool parameter to true.
  enum class DropDownBool { True = 0, False = 1 };

  struct PlaySound {
    bool Enable = false;
    std::vector<std::shared_ptr<platform::AudioClip>> SoundClips;  // one is picked at random
    bool Loop = false;
    bool SetNewSpatialBlend = false;
    float NewSpatialBlend = 0.0f;  // 0 flat, 1 fully positional
    bool SetNewVolume = false;
    float NewVolume = 0.0f;
  };
  struct SpawnObjects {
    bool Enable = false;
    std::vector<platform::Ref<platform::GameObject>> SpawnTheseObjects;  // templates; empty entries are skipped
    platform::Ref<platform::Transform> SpawnPosition;  // may be empty: the agent's position, no rotation
    bool UseObjectPool = false;
    SpawnMode spawnMode = SpawnMode::SpawnAll;
    bool PickRandomRadialPos = false;
    float RadialDistFromPos = 0.0f;  // world units, half the side of the jitter box
    bool SpawnAtConstantY = false;
    bool AutoDestroy = false;    // pooled spawns go back to the pool instead
    float TimeToDestroy = 0.0f;  // seconds
  };
  struct DropAttachedObjectsEBX {
    bool enable = false;
    std::vector<platform::Ref<platform::GameObject>> dropTheseObjects;  // emptied by the drop
    bool autoAddRigidbody = false;
  };
  struct AnimatorControl {
    bool Enable = false;
    bool PlayAnimationState = false;
    std::vector<std::string> AnimStateNames;  // one is picked at random
    float CrossfadeTime = 0.0f;               // fraction of the target state's length
    bool SetAnimationBool = false;
    std::string AnimBoolName;
    DropDownBool NewBool = DropDownBool::True;
    bool SetAnimationTrigger = false;
    std::string AnimTriggerName;
    bool SetAnimationInt = false;
    std::string AnimIntName;
    int AnimIntValue = 0;
    bool SetAnimationFloat = false;
    std::string AnimFloatName;
    float AnimFloatValue = 0.0f;
  };
  struct Ragdoll {
    bool enableRagdoll = false;
  };
  // Every force is a magnitude along one of the agent's own axes, applied as a continuous force.
  struct DodgeEffect {
    bool enable = false;
    bool delayDodge = false;
    float delayTime = 0.0f;  // seconds
    float forwardForce = 0.0f;
    float backForce = 0.0f;
    bool randomPickForwardBack = false;
    float rightForce = 0.0f;
    float leftForce = 0.0f;
    bool randomPickRightLeft = false;
    float upForce = 0.0f;
    float downForce = 0.0f;
    bool randomPickUpDown = false;
  };
  struct Factions {
    bool changeFaction = false;
    std::string newFaction;
    bool changeEnemyFactions = false;
    std::vector<std::string> newEnemyFactions;
    bool changeFriendlyFactions = false;
    std::vector<std::string> newFriendlyFactions;
  };
  struct DestroySelf {
    bool enable = false;
    bool useTimer = false;
    float timer = 0.0f;  // seconds
  };
  struct DisableAgent {
    bool disableAgentComponents = false;
  };
  struct EffectChaining {
    bool enable = false;
    std::vector<std::string> effectNames;  // played in order, each to its end
  };
  struct Effects {
    std::string name;  // the key Play looks up, exactly
    PlaySound playSound;
    SpawnObjects spawnObjects;
    DropAttachedObjectsEBX dropAttachedObjectsEbx;
    AnimatorControl animatorControl;
    Ragdoll ragdoll;
    DodgeEffect dodgeEffect;
    Factions factions;
    DestroySelf destroySelf;
    DisableAgent disableAgent;
    EffectChaining effectChaining;
  };

  // Authored settings.
  std::vector<Effects> effects;  // table order decides which of two equal names wins

  // Runtime state.
  platform::Ref<PerformanceCache> performanceCache;        // looked up on the own object at the first run
  platform::Ref<platform::AudioSource> effectAudioSource;  // added to the own object at the first run
  int lastEffectIndex = 0;                                 // index of the effect whose play began most recently

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override;
  void Start() override;

  // Plays the first record named exactly `name`; an unknown name logs a warning and changes nothing.
  void Play(std::string_view name) override;
  // Applies the dodge of effects[lastEffectIndex] to the agent's rigidbody; nothing without one.
  void Dodge();
  // Appends a default record (empty name, every part off).
  void AddBlankEffect();
  // The framework's embedded-image reader (see agents/effects/embedded_image.h); empty when neither
  // a shipped texture nor an embedded file has that name.
  static std::shared_ptr<platform::Texture2D> LoadDllResource(std::string_view name, int width, int height);

 private:
  int FindEffectIndex(std::string_view name) const;
  void PlayAt(int index);
  void PlayEffectSound(const std::shared_ptr<platform::AudioClip>& clip, bool loop, bool setVolume, float volume,
                       bool setSpatialBlend, float spatialBlend);
  void PlayRecordSound(const PlaySound& sound);
  void SpawnRecordObjects(int index);
  void SpawnEffectObject(const platform::GameObject* templ, int index);
  void DriveAnimator(const AnimatorControl& control);
  void SetAnimatorBool(const std::string& name, bool value);
  void SetAnimatorTrigger(const std::string& name);
  void SetAnimatorInt(const std::string& name, int value);
  void SetAnimatorFloat(const std::string& name, float value);
  void StartDodge(int index);
  void DelayedDodge();
  void ApplyDodge(int index);
  void DropObjects(DropAttachedObjectsEBX& drop);
  void ActivateRagdoll();
  void PlayChain(int index);
  void DestroyAgent(const DestroySelf& destroy);
  void ChangeFactions(const Factions& factions);
  bool OnPlayStack(int index) const;
  PerformanceCache* Cache();

  std::vector<int> playStack_;  // records being played, outermost first; sized at the first run
  int pendingDodgeIndex_ = -1;  // the record whose delayed dodge is scheduled
  bool loopWarned_ = false;     // a loop was reported during the current outermost play

 protected:
  void OnModuleDisable() override;
};

}  // namespace vandrel
