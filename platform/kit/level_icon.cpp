/*
 * Ties a level icon to its button and paints it from the stored profile. Start hooks the press to
 * LoadLevel and paints once; a profile change made later shows when Refresh is called again.
 */
#include "platform/kit/level_icon.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/kit/level_profile.h"
#include "platform/kit/level_select.h"
#include "platform/ui/button.h"

namespace platform {

namespace {
constexpr const char* kStarNames[] = {"star_1", "star_2", "star_3"};
}

void LevelIcon::BindCalls(CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("LoadLevel", &LevelIcon::LoadLevel);
}

void LevelIcon::Start() {
  if (!button) button = GetComponent<Button>();
  if (Button* b = button.get()) {
    // The press finds its method by this text, so it must match the name bound in BindCalls.
    b->onClick.AddListener(*this, "LoadLevel");
  } else {
    Debug::LogWarning("LevelIcon on " + gameObject().name + " has no button; it cannot be pressed");
  }
  Refresh();
}

void LevelIcon::Refresh() {
  for (size_t i = 0; i < starMarks.size(); ++i)
    if (GameObject* mark = starMarks[i].get()) mark->SetActive(LevelProfile::GetBool(levelName, kStarNames[i]));
  if (GameObject* mark = completedMark.get()) mark->SetActive(LevelProfile::IsCompleted(levelName));
  // With requiredLevel "Mission1", the button stays closed until "Mission1" is marked completed.
  if (Button* b = button.get()) b->interactable = requiredLevel.empty() || LevelProfile::IsCompleted(requiredLevel);
}

void LevelIcon::LoadLevel() {
  if (levelName.empty()) {
    Debug::LogWarning("LevelIcon on " + gameObject().name + " names no level");
    return;
  }
  LevelSelect::LoadLevel(levelName);
}

}  // namespace platform
