#pragma once
// The agents' pooled rifle bullet, shared by the battle and the mission scenes: a small kinematic
// trigger sphere flown by the framework's projectile, doing `damage` on impact and coming back to the
// pool on impact or 2 s after it went into play.

#include <string>

namespace platform {
class GameObject;
}

namespace game {

// `onHitFunctionName`: the message sent to what is struck that has no framework health (the kit's
// player takes damage by "ApplyDamage"); empty: none.
platform::GameObject* MakeBulletTemplate(const std::string& name, float damage,
                                         const std::string& onHitFunctionName = "");

}  // namespace game
