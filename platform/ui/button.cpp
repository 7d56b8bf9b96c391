/*
 * Gates presses: a refused one returns before onClick is invoked.
 */
#include "platform/ui/button.h"

namespace platform {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace platform
