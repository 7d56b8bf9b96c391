/*
 * Simulates video ads from the values in AdSettings. Show records the placement at once, then
 * posts the result to the kit's callback queue, which delivers it at the end of a later frame.
 * Initialize has to come first, since no placement is ready before it.
 */
#include "platform/kit/video_ads.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/kit/kit_services.h"

namespace platform {

namespace {

struct VideoState {
  bool initialized = false;
  std::string gameId;
  std::vector<std::string> shown;
};

VideoState& Video() {
  static VideoState* s = new VideoState();
  return *s;
}

}  // namespace

void Advertisement::Initialize(std::string_view gameId, bool testMode) {
  (void)testMode;
  Video().initialized = true;
  Video().gameId = gameId;
}
bool Advertisement::isInitialized() { return Video().initialized; }
const std::string& Advertisement::gameId() { return Video().gameId; }

bool Advertisement::IsReady() { return IsReady(AdSettings::defaultPlacement); }

bool Advertisement::IsReady(std::string_view placementId) {
  if (!Video().initialized) return false;
  const auto& ready = AdSettings::readyPlacements;
  return std::find(ready.begin(), ready.end(), placementId) != ready.end();
}

void Advertisement::Show() { Show(AdSettings::defaultPlacement, ShowOptions{}); }
void Advertisement::Show(std::string_view placementId) { Show(placementId, ShowOptions{}); }

// Without a callback the show is still recorded, but nothing is posted.
void Advertisement::Show(std::string_view placementId, const ShowOptions& options) {
  const bool ready = IsReady(placementId);
  if (ready) Video().shown.emplace_back(placementId);
  if (!options.resultCallback) return;
  // The outcome is fixed here, so changing AdSettings while the result is pending does not alter
  // it.
  const ShowResult result = ready ? AdSettings::videoResult : ShowResult::Failed;
  // A failure has no delay, yet still arrives in a later frame, never inside Show.
  const float delay = ready ? AdSettings::videoSeconds : 0.0f;
  // The result is reported only while whoever asked for it still exists.
  detail::PostKitCallback(delay, [receiver = options.receiver, callback = options.resultCallback, result] {
    if (receiver) callback(result);
  });
}

const std::vector<std::string>& Advertisement::shown() { return Video().shown; }
// Results already posted are not held here; ResetKit drops them from its own queue.
void Advertisement::Reset() {
  Video().initialized = false;
  Video().gameId.clear();
  Video().shown.clear();
}

}  // namespace platform
