/*
 * Keeps the chosen index within the options and the caption in step with it. Choose goes through
 * SetValue, the one path that raises the event.
 */
#include "platform/ui/dropdown.h"

namespace platform {

int Dropdown::Clamp(int index) const {
  // With 3 options, 7 becomes 2 and -1 becomes 0.
  if (options.empty() || index < 0) return 0;
  const int last = static_cast<int>(options.size()) - 1;
  return index > last ? last : index;
}

void Dropdown::SetValue(int index) {
  const int v = Clamp(index);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  // Fired last, so a listener reading value() or the caption sees the new choice.
  onValueChanged.Invoke(v);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back(OptionData{t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // With no options, index 0 is already past the end and the caption goes blank.
  captionText->text = value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)].text : "";
}

bool Dropdown::Choose(int index) {
  if (!IsInteractable()) return false;
  SetValue(index);
  return true;
}

}  // namespace platform
