#pragma once
// A UI chooser: a list of options and the index of the chosen one.

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
    std::string image;  // may be empty
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;  // shows the chosen option's text; may be empty
  UIEvent<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options (0 when there are none); fires onValueChanged when the value changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option in captionText.
  void RefreshShownValue();
  // A player's choice: applies only while interactable. Returns whether it did.
  bool Choose(int index);

 private:
  int Clamp(int index) const;
  int value_ = 0;
};

}  // namespace platform
