/*
 * Turns a rewarded video's result into a log line and a yes-or-no answer, and adds money amounts
 * without letting them wrap.
 */
#include "game/ads/ad_result_lines.h"

#include <limits>

#include "platform/core/debug.h"

namespace game {

bool LogAdResult(platform::ShowResult result) {
  switch (result) {
    case platform::ShowResult::Finished: platform::Debug::Log(kAdFinishedLine); return true;
    case platform::ShowResult::Skipped: platform::Debug::Log(kAdSkippedLine); return false;
    default: platform::Debug::LogError(kAdFailedLine); return false;
  }
}

int AddMoney(int a, int b) {
  // Added as long long because overflowing a signed int is undefined; 2147483647 + 500 is
  // 2147484147 here and is returned as 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace game
