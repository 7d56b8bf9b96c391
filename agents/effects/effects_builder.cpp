/*
 * Turns a named record of the effects table into actions on the agent. Play resolves the name to
 * an index and refuses a record that is still playing; PlayAt then runs the record's enabled parts
 * in a fixed order. The parts reach the animator, rigidbody, pool, faction and senses through the
 * performance cache, and a missing one normally just skips its part. Chained effects re-enter
 * through Play, so one call can run a whole tree of records before it returns. Delayed dodges,
 * timed destruction and timed pool returns are the work that outlives the call.
 */
#include "agents/effects/effects_builder.h"

#include <string>

#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/effects/embedded_image.h"
#include "agents/effects/object_pool.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/texture2d.h"

namespace vandrel {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

namespace {
constexpr const char* kTag = "Effects Builder";
constexpr int kCoinSides = 100;  // a dodge's random pick draws 0..99 and splits at 50
constexpr int kCoinSplit = 50;

// A uniformly random entry of a list of one or more; the caller checks for an empty list.
template <class List>
const auto& PickOne(const List& list) {
  // A single entry is returned without a draw, so it leaves the random sequence untouched.
  // Otherwise the upper bound is exclusive: a list of three gives index 0, 1 or 2.
  if (list.size() == 1) return list.front();
  return list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void EffectsBuilder::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  // The scheduled name "Dodge" leads to DelayedDodge, not to the public Dodge, because only the
  // former knows which record asked for the delay.
  table.Bind("Dodge", &EffectsBuilder::DelayedDodge);
}

void EffectsBuilder::RegisterWith(PerformanceCache& cache) { PerformanceCache::Claim(cache.ebx, this); }

void EffectsBuilder::Start() {
  Cache();
  // A source that is already set is kept. Until there is one, PlayEffectSound returns without
  // playing.
  if (!effectAudioSource) effectAudioSource = gameObject().AddComponent<platform::AudioSource>();
  // A play can nest at most once per record (a record already on the stack is refused).
  playStack_.reserve(effects.size() + 1);
}

// -1 means no delayed dodge is waiting, so an index remembered before the module was disabled is
// not used afterwards.
void EffectsBuilder::OnModuleDisable() { pendingDodgeIndex_ = -1; }

// Looks the component up on first need and again while the handle is empty, so it also works
// before Start. The result can still be null, and code that uses it has to check.
PerformanceCache* EffectsBuilder::Cache() {
  if (!performanceCache) performanceCache = GetComponent<PerformanceCache>();
  return performanceCache.get();
}

// Scans from the front: with records "Hit", "Die", "Hit" the name "Hit" gives 0, and the third
// record cannot be reached by name.
int EffectsBuilder::FindEffectIndex(std::string_view name) const {
  for (size_t i = 0; i < effects.size(); ++i)
    if (effects[i].name == name) return static_cast<int>(i);
  return -1;
}

void EffectsBuilder::Play(std::string_view name) {
  const int index = FindEffectIndex(name);
  if (index < 0) {
    LogWarning(kTag, "Requested Effect '" + std::string(name) +
                         "' does not exist! Did you spell it right? It's case sensitive.");
    return;
  }
  // Only records still in progress are refused. If A lists B twice, B has been popped after its
  // first run and plays again; if B lists A, that inner A is cut and B carries on with its next
  // step.
  if (OnPlayStack(index)) {
    // Chains are unconditional, so a record reached again while it plays would repeat for ever.
    if (!loopWarned_)
      LogWarning(kTag, "Effect '" + std::string(name) + "' chains back to itself; the loop is cut here.");
    // Held until the outermost play ends, so a loop met through several branches logs one warning
    // rather than one per branch.
    loopWarned_ = true;
    return;
  }
  // The index must be on the stack before PlayAt runs, since the nested Play calls inside it look
  // there for their ancestors.
  playStack_.push_back(index);
  PlayAt(index);
  playStack_.pop_back();
  if (playStack_.empty()) loopWarned_ = false;
}

bool EffectsBuilder::OnPlayStack(int index) const {
  for (int playing : playStack_)
    if (playing == index) return true;
  return false;
}

// Records are reached by index at each step: a chained play re-enters this builder, and only the
// index is sure to stay valid across it.
void EffectsBuilder::PlayAt(int index) {
  // Set before the parts run and not restored after a chain: once A has chained to B, this names
  // B, and a later call to Dodge pushes with B's forces.
  lastEffectIndex = index;
  if (effects[index].playSound.Enable) PlayRecordSound(effects[index].playSound);
  if (effects[index].spawnObjects.Enable) SpawnRecordObjects(index);
  if (effects[index].animatorControl.Enable) DriveAnimator(effects[index].animatorControl);
  if (effects[index].dodgeEffect.enable) StartDodge(index);
  if (effects[index].dropAttachedObjectsEbx.enable) DropObjects(effects[index].dropAttachedObjectsEbx);
  if (effects[index].ragdoll.enableRagdoll) ActivateRagdoll();
  // The chain runs before this record's own destruction and shutdown, so the chained records are
  // played before either is requested.
  if (effects[index].effectChaining.enable) PlayChain(index);
  if (effects[index].destroySelf.enable) DestroyAgent(effects[index].destroySelf);
  if (effects[index].disableAgent.disableAgentComponents) {
    if (PerformanceCache* cache = Cache()) cache->DisableAllMovingParts();
  }
  // Factions have no switch for the whole part, so this is called for every record and the flags
  // are tested one by one inside.
  ChangeFactions(effects[index].factions);
}

void EffectsBuilder::PlayRecordSound(const PlaySound& sound) {
  // PickOne needs at least one entry. An entry that holds no clip may still be picked;
  // PlayEffectSound then drops it.
  if (sound.SoundClips.empty()) return;
  PlayEffectSound(PickOne(sound.SoundClips), sound.Loop, sound.SetNewVolume, sound.NewVolume, sound.SetNewSpatialBlend,
                  sound.NewSpatialBlend);
}

// All records share one source, so a new clip takes the place of the previous one. Volume and
// blend stay as last set: after a record that sets volume 0.2, a record without its own volume
// also plays at 0.2. The loop flag is overwritten each time.
void EffectsBuilder::PlayEffectSound(const std::shared_ptr<platform::AudioClip>& clip, bool loop, bool setVolume,
                                     float volume, bool setSpatialBlend, float spatialBlend) {
  platform::AudioSource* source = effectAudioSource.get();
  if (!source || !clip) return;
  if (setVolume) source->volume = volume;
  if (setSpatialBlend) source->spatialBlend = spatialBlend;
  source->loop = loop;
  source->clip = clip;
  source->Play();
}

void EffectsBuilder::SpawnRecordObjects(int index) {
  const size_t count = effects[index].spawnObjects.SpawnTheseObjects.size();
  if (count == 0) return;
  // The random mode draws once. If the drawn entry is empty nothing spawns, as there is no second
  // draw.
  if (effects[index].spawnObjects.spawnMode == SpawnMode::SpawnOneRandom) {
    SpawnEffectObject(PickOne(effects[index].spawnObjects.SpawnTheseObjects).get(), index);
    return;
  }
  for (size_t i = 0; i < count; ++i) SpawnEffectObject(effects[index].spawnObjects.SpawnTheseObjects[i].get(), index);
}

void EffectsBuilder::SpawnEffectObject(const GameObject* templ, int index) {
  if (!templ) return;
  const SpawnObjects& spawn = effects[index].spawnObjects;
  const platform::Transform& origin = spawn.SpawnPosition ? *spawn.SpawnPosition : transform();
  const Quaternion rotation = spawn.SpawnPosition ? origin.rotation() : platform::Quat::identity;
  Vector3 position = origin.position();
  if (spawn.PickRandomRadialPos) {
    // Each axis is jittered on its own, giving a box and not a sphere. With a distance of 2 around
    // (10, 0, 5), x falls in 8 to 12, y in -2 to 2 and z in 3 to 7.
    const float r = spawn.RadialDistFromPos;
    position.x += platform::Random::Range(-r, r);
    position.y += platform::Random::Range(-r, r);
    position.z += platform::Random::Range(-r, r);
  }
  // Takes back the vertical jitter only; x and z keep theirs.
  if (spawn.SpawnAtConstantY) position.y = origin.position().y;
  if (!spawn.UseObjectPool) {
    GameObject* copy = GameObject::Instantiate(*templ, position, rotation);
    if (spawn.AutoDestroy) platform::Object::Destroy(copy, spawn.TimeToDestroy);
    return;
  }
  PerformanceCache* cache = Cache();
  PooledObjects* pool = cache ? cache->objectPool.get() : nullptr;
  // Without a pool a pooled spawn is skipped; it does not fall back to Instantiate.
  if (!pool) return;
  GameObject* copy = pool->GetObject(templ, position, rotation);
  // A destroyed copy would leave its slot one short for the rest of the scene; it goes back instead.
  if (copy && spawn.AutoDestroy) pool->ReturnObject(copy, spawn.TimeToDestroy);
}

// The switches are independent and may all be on: the state change is requested first, then the
// parameters are set in turn.
void EffectsBuilder::DriveAnimator(const AnimatorControl& control) {
  PerformanceCache* cache = Cache();
  platform::Animator* animator = cache ? cache->avatar.get() : nullptr;
  if (!animator) return;
  if (control.PlayAnimationState && !control.AnimStateNames.empty())
    animator->CrossFade(PickOne(control.AnimStateNames), control.CrossfadeTime);
  // The comparison is needed because the enum's raw values run the other way round: True is 0 and
  // a plain cast would give false.
  if (control.SetAnimationBool) SetAnimatorBool(control.AnimBoolName, control.NewBool == DropDownBool::True);
  if (control.SetAnimationTrigger) SetAnimatorTrigger(control.AnimTriggerName);
  if (control.SetAnimationInt) SetAnimatorInt(control.AnimIntName, control.AnimIntValue);
  if (control.SetAnimationFloat) SetAnimatorFloat(control.AnimFloatName, control.AnimFloatValue);
}

// This and the three setters below treat an empty name as nothing to set, and do nothing while the
// cache or its animator is missing.
void EffectsBuilder::SetAnimatorBool(const std::string& name, bool value) {
  PerformanceCache* cache = Cache();
  if (name.empty() || !cache || !cache->avatar) return;
  cache->avatar->SetBool(name, value);
}

void EffectsBuilder::SetAnimatorTrigger(const std::string& name) {
  PerformanceCache* cache = Cache();
  if (name.empty() || !cache || !cache->avatar) return;
  cache->avatar->SetTrigger(name);
}

void EffectsBuilder::SetAnimatorInt(const std::string& name, int value) {
  PerformanceCache* cache = Cache();
  if (name.empty() || !cache || !cache->avatar) return;
  cache->avatar->SetInteger(name, value);
}

void EffectsBuilder::SetAnimatorFloat(const std::string& name, float value) {
  PerformanceCache* cache = Cache();
  if (name.empty() || !cache || !cache->avatar) return;
  cache->avatar->SetFloat(name, value);
}

void EffectsBuilder::StartDodge(int index) {
  PerformanceCache* cache = Cache();
  // With no rigidbody to push, nothing is scheduled either.
  if (!cache || !cache->rb) return;
  const DodgeEffect& dodge = effects[index].dodgeEffect;
  if (!dodge.delayDodge || dodge.delayTime <= 0.0f) {
    ApplyDodge(index);
    return;
  }
  // Only one delayed dodge can wait, and a new request replaces it. If record 2 asks for 1 s and
  // record 5 asks for 0.5 s shortly after, only record 5 pushes. An undelayed dodge returns above
  // and leaves a waiting one in place.
  CancelInvoke("Dodge");
  pendingDodgeIndex_ = index;
  Invoke("Dodge", dodge.delayTime);
}

// Pushes at once, without looking at the record's enable flag or delay.
void EffectsBuilder::Dodge() { ApplyDodge(lastEffectIndex); }

// The scheduled dodge pushes with the record that asked for it, not with whatever played since.
void EffectsBuilder::DelayedDodge() {
  const int index = pendingDodgeIndex_ >= 0 ? pendingDodgeIndex_ : lastEffectIndex;
  pendingDodgeIndex_ = -1;
  ApplyDodge(index);
}

void EffectsBuilder::ApplyDodge(int index) {
  // The index may be stale or never set: lastEffectIndex starts at 0 even for an empty table, and
  // records can be removed while a dodge waits.
  if (index < 0 || index >= static_cast<int>(effects.size())) return;
  PerformanceCache* cache = Cache();
  platform::Rigidbody* body = cache ? cache->rb.get() : nullptr;
  if (!body) return;
  const DodgeEffect& d = effects[index].dodgeEffect;
  auto push = [body](const Vector3& axis, float force) { body->AddRelativeForce(axis * force); };
  auto pickPair = [&](bool random, const Vector3& firstAxis, float firstForce, const Vector3& secondAxis,
                      float secondForce) {
    // With up 300 and down 100, both pushes together leave 200 up, while a random pick gives
    // either 100 down or 300 up. A side left at 0 can still win the draw, and then this axis gets
    // no push.
    if (!random) {
      push(firstAxis, firstForce);
      push(secondAxis, secondForce);
      return;
    }
    if (platform::Random::Range(0, kCoinSides) < kCoinSplit) {
      push(firstAxis, firstForce);
    } else {
      push(secondAxis, secondForce);
    }
  };
  // Vertical, sideways, lengthways. A random pick takes the first side on a draw below 50; without
  // one both pushes apply and opposite forces add up.
  pickPair(d.randomPickUpDown, platform::Vec3::down, d.downForce, platform::Vec3::up, d.upForce);
  pickPair(d.randomPickRightLeft, platform::Vec3::left, d.leftForce, platform::Vec3::right, d.rightForce);
  pickPair(d.randomPickForwardBack, platform::Vec3::back, d.backForce, platform::Vec3::forward, d.forwardForce);
}

void EffectsBuilder::DropObjects(DropAttachedObjectsEBX& drop) {
  if (drop.dropTheseObjects.empty()) return;
  for (const platform::Ref<GameObject>& ref : drop.dropTheseObjects) {
    GameObject* obj = ref.get();
    if (!obj) continue;
    if (drop.autoAddRigidbody) {
      const platform::Collider* collider = obj->GetComponent<platform::Collider>();
      // A trigger does not block other bodies, so it counts as having no collider and a box is
      // added.
      if (!collider || collider->isTrigger) obj->AddComponent<platform::BoxCollider>();
      if (!obj->GetComponent<platform::Rigidbody>()) obj->AddComponent<platform::Rigidbody>();
    }
    obj->transform().SetParent(nullptr, true);
  }
  // Emptied so that a replay of the record leaves these objects alone; by then they may have been
  // attached elsewhere.
  drop.dropTheseObjects.clear();
}

void EffectsBuilder::ActivateRagdoll() {
  // A ragdoll component on the agent takes over completely. Without one, the fallback is to switch
  // the animator off so that it stops posing the body.
  if (AgentRagdoll* ragdoll = GetComponent<AgentRagdoll>()) {
    ragdoll->Activate();
    return;
  }
  PerformanceCache* cache = Cache();
  platform::Animator* animator = cache ? cache->avatar.get() : nullptr;
  if (!animator) {
    LogWarning(kTag,
               "Ragdoll Animator component not found! Animator not found! Please add Ragdoll Animator (new in v0.95) "
               "and Tavrin Animator");
    return;
  }
  LogWarning(kTag,
             "Ragdoll Animator component not found! Using default settings which might cause strange physics. Please "
             "add Ragdoll Animator (new in v0.95)");
  animator->SetEnabled(false);
}

void EffectsBuilder::PlayChain(int index) {
  // The size is read again on each pass because a nested play may change the table. An unknown or
  // looping name costs a warning, and the names after it still play.
  for (size_t i = 0; i < effects[index].effectChaining.effectNames.size(); ++i) {
    // A copy: the nested play may append to the table (AddBlankEffect) and move the records.
    const std::string name = effects[index].effectChaining.effectNames[i];
    Play(name);
  }
}

void EffectsBuilder::DestroyAgent(const DestroySelf& destroy) {
  // PlayAt continues after this request with the disable and faction steps.
  platform::Object::Destroy(&gameObject(), destroy.useTimer ? destroy.timer : 0.0f);
}

void EffectsBuilder::ChangeFactions(const Factions& factions) {
  PerformanceCache* cache = Cache();
  if (!cache) return;
  AgentFaction* identity = cache->faction();
  // An empty new value leaves the current one in place, so a record can replace a faction or a
  // list but not clear it. A missing identity does not stop the two list changes below.
  if (factions.changeFaction && !factions.newFaction.empty() && identity) identity->SetFaction(factions.newFaction);
  AgentSenses* awareness = cache->senses();
  if (!awareness) return;
  // Copies: the agent's lists must not change when the authored record is edited later.
  if (factions.changeEnemyFactions && !factions.newEnemyFactions.empty())
    awareness->SetEnemyFactions(factions.newEnemyFactions);
  if (factions.changeFriendlyFactions && !factions.newFriendlyFactions.empty())
    awareness->SetFriendlyFactions(factions.newFriendlyFactions);
}

// Growing the vector can move every record, so references into it do not survive this call, while
// indices do.
void EffectsBuilder::AddBlankEffect() { effects.emplace_back(); }

std::shared_ptr<platform::Texture2D> EffectsBuilder::LoadDllResource(std::string_view name, int width, int height) {
  // The qualifier selects the free function; without it the member would call itself.
  return vandrel::LoadDllResource(name, width, height);
}

}  // namespace vandrel
