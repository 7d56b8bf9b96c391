/*
 * Schedules its own object's destruction when the component starts.
 */
#include "agents/combat/timed_auto_destroy.h"

namespace vandrel {

void TimedAutoDestroy::Start() { platform::Object::Destroy(&gameObject(), destroyTime); }

}  // namespace vandrel
