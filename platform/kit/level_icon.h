#pragma once
// A level-select icon: a button that loads its level when pressed, showing the level's stars and
// completed mark from the profile. An icon that names a level to finish first stays closed
// (not interactable) until that level is completed.

#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {

class Button;
class GameObject;

class LevelIcon : public Behaviour {
 public:
  std::string levelName;                     // the level it loads
  std::string requiredLevel;                 // may be empty: always open
  Ref<Button> button;                        // may be empty: the button on the icon's own object
  std::array<Ref<GameObject>, 3> starMarks;  // shown for "star_1" to "star_3"; entries may be empty
  Ref<GameObject> completedMark;             // shown once the level is completed; may be empty

  // Loads `levelName` through the level-select package.
  void LoadLevel();
  // Shows the marks and opens or closes the button from the profile.
  void Refresh();

  void BindCalls(CallTable& table) override;
  void Start() override;
};

}  // namespace platform
