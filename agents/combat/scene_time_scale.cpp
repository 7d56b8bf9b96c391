/*
 * Writes its configured factor to the global time scale at start.
 */
#include "agents/combat/scene_time_scale.h"

#include "platform/core/time.h"

namespace vandrel {

void SceneTimeScale::Start() { platform::Time::timeScale = gameTimeScale; }

}  // namespace vandrel
