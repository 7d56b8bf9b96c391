/*
 * Looks the module cache up on the same object and keeps the handle.
 */
#include "agents/core/controller_template.h"

#include "agents/core/performance_cache.h"
#include "platform/core/game_object.h"

namespace vandrel {

void ControllerTemplate::Start() { performanceCache = GetComponent<PerformanceCache>(); }

}  // namespace vandrel
