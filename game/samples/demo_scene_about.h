#pragma once
// The about window of a demonstration scene: shown when the scene starts, with the scene standing
// still (time scale 0) until StartDemoScene closes it.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace game {

class DemoSceneAbout : public platform::Behaviour {
 public:
  std::string title;
  std::string about;
  std::string settings;
  platform::Ref<platform::Text> txt_title;          // may be empty
  platform::Ref<platform::Text> txt_content;        // may be empty
  platform::Ref<platform::GameObject> aboutWindow;  // may be empty

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Hides the window and lets the scene run (time scale 1).
  void StartDemoScene();
};

}  // namespace game
