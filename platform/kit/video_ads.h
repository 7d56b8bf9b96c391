#pragma once
// The video-ad stand-in: initialise with a game id, ask whether a placement is ready, show it with or
// without a result callback (finished, skipped or failed).
//
// The result arrives on the game thread in a later frame (AdSettings), through the behaviour named as
// its receiver; a result whose receiver no longer exists is dropped. Shows are recorded.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/kit/ad_settings.h"

namespace platform {

class Behaviour;

struct ShowOptions {
  Ref<Behaviour> receiver;  // the result is dropped once this no longer exists; empty: no callback
  std::function<void(ShowResult)> resultCallback;
};

struct Advertisement {
  static void Initialize(std::string_view gameId, bool testMode = false);
  static bool isInitialized();
  static const std::string& gameId();
  // The default placement's readiness.
  static bool IsReady();
  static bool IsReady(std::string_view placementId);
  // Shows the default placement / a placement; shows nothing when it is not ready (a failed result is
  // still reported to a callback).
  static void Show();
  static void Show(std::string_view placementId);
  static void Show(std::string_view placementId, const ShowOptions& options);

  // Every placement shown so far.
  static const std::vector<std::string>& shown();
  static void Reset();
};

}  // namespace platform
