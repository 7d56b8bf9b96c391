#pragma once
// Settings of the two ad stand-ins: the ids the game passes to them and how the services behave.
// Tests and the runner script readiness, results and delays here; the services read them when asked.

#include <string>
#include <vector>

namespace platform {

enum class ShowResult { Failed, Skipped, Finished };

struct AdSettings {
  // Ids; test ids by default ("app-test-0000", "interstitial-test-0000", "video-test-0000"), a
  // release build sets its own.
  static std::string interstitialAppId;
  static std::string interstitialAdUnitId;
  static std::string videoGameId;

  // Interstitial: whether a load fills (true), and the seconds of real time until it has (0.5).
  static bool interstitialFills;
  static float interstitialLoadSeconds;

  // Video: the placements that report ready once the service is initialised ("video",
  // "rewardedVideo"), the default placement ("video"), the result a shown video reports (finished)
  // and the seconds of real time until it does (0.5). Real time, as ads also show while the game is
  // paused.
  static std::vector<std::string> readyPlacements;
  static std::string defaultPlacement;
  static ShowResult videoResult;
  static float videoSeconds;

  // Puts the defaults back.
  static void Reset();
};

}  // namespace platform
