#include "platform/kit/kit_services.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/kit/ad_settings.h"
#include "platform/kit/combatant_registry.h"
#include "platform/kit/interstitial_ad.h"
#include "platform/kit/level_select.h"
#include "platform/kit/shooter_hooks.h"
#include "platform/kit/video_ads.h"

namespace platform {

// The kit's process-wide state lives in this file, so that any use of it links in the subsystem below
// and an engine reset always clears it.
std::function<void(GameObject&)> ShooterHooks::enemyKilled;
std::function<void(GameObject&)> ShooterHooks::headShotKill;
std::function<void()> ShooterHooks::playerDeathFaded;
std::function<void(Weapon&)> ShooterHooks::nonReloadingShot;
std::function<void(GameObject&)> ShooterHooks::enemyFirstRun;

std::string AdSettings::interstitialAppId;
std::string AdSettings::interstitialAdUnitId;
std::string AdSettings::videoGameId;
bool AdSettings::interstitialFills;
float AdSettings::interstitialLoadSeconds;
std::vector<std::string> AdSettings::readyPlacements;
std::string AdSettings::defaultPlacement;
ShowResult AdSettings::videoResult;
float AdSettings::videoSeconds;

void ShooterHooks::Reset() {
  enemyKilled = nullptr;
  headShotKill = nullptr;
  playerDeathFaded = nullptr;
  nonReloadingShot = nullptr;
  enemyFirstRun = nullptr;
}

void AdSettings::Reset() {
  interstitialAppId = "app-test-0000";
  interstitialAdUnitId = "interstitial-test-0000";
  videoGameId = "video-test-0000";
  interstitialFills = true;
  interstitialLoadSeconds = 0.5f;
  readyPlacements = {"video", "rewardedVideo"};
  defaultPlacement = "video";
  videoResult = ShowResult::Finished;
  videoSeconds = 0.5f;
}

namespace {

struct Posted {
  double due = 0.0;  // unscaled time
  int afterFrame = 0;
  std::function<void()> fire;
};

class KitSubsystem : public Subsystem {
 public:
  std::vector<Posted> posted;
  std::vector<Posted> firing;  // reused

  void EndOfFrame() override {
    if (posted.empty()) return;
    firing.clear();
    const double now = Time::unscaledTime;
    for (size_t i = 0; i < posted.size();) {
      if (posted[i].afterFrame < Time::frameCount && posted[i].due <= now + 1e-6) {
        firing.push_back(std::move(posted[i]));
        posted.erase(posted.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    // Posted in order; a callback may post more, which wait for a later frame.
    for (Posted& p : firing) p.fire();
    firing.clear();
  }
  void Reset() override { ResetKit(); }
};

KitSubsystem& Kit() {
  static KitSubsystem* kit = new KitSubsystem();
  return *kit;
}

// Registered when this file is linked in, before main, like the engine's own subsystems.
const bool kRegistered = [] {
  AdSettings::Reset();
  Engine::Get().AddSubsystem(&Kit());
  return true;
}();

}  // namespace

void ResetKit() {
  Kit().posted.clear();
  ShooterHooks::Reset();
  CombatantRegistry::Reset();
  LevelSelect::Reset();
  AdSettings::Reset();
  MobileAds::Reset();
  InterstitialAd::ResetRecord();
  Advertisement::Reset();
}

namespace detail {

void PostKitCallback(float seconds, std::function<void()> fire) {
  Kit().posted.push_back(Posted{Time::unscaledTime + static_cast<double>(seconds), Time::frameCount, std::move(fire)});
}

}  // namespace detail
}  // namespace platform
