#pragma once
// Machinery shared by the kit's packages: the reset of their process-wide state, and callbacks
// posted to a later frame.

#include <functional>

namespace platform {

// Puts every package of the kit back to its start: hooks emptied, registry cleared, level order,
// ad settings and ad services reset, pending callbacks dropped. An engine reset does this too.
void ResetKit();

namespace detail {

// Runs `fire` on the game thread at the end of a frame after this one, once `seconds` of real time
// have passed. `fire` itself checks that whoever it reports to still exists.
void PostKitCallback(float seconds, std::function<void()> fire);

}  // namespace detail
}  // namespace platform
