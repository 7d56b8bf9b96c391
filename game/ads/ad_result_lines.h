#pragma once
// The lines both rewarded videos log for a result; the failure one at error level.

#include <string_view>

#include "platform/kit/ad_settings.h"

namespace game {

inline constexpr std::string_view kAdFinishedLine = "The ad was successfully shown.";
inline constexpr std::string_view kAdSkippedLine = "The ad was skipped before reaching the end.";
inline constexpr std::string_view kAdFailedLine = "The ad failed to be shown.";
inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";

// Logs the result's line; returns whether the video finished (and so pays).
bool LogAdResult(platform::ShowResult result);

// `a` + `b`, held at the int range.
int AddMoney(int a, int b);

}  // namespace game
