#pragma once
// The shooter kit's hooks that touch the saved variables: a grenade-style shot (a weapon that does not
// reload) lowers `totalGernades` by one without saving, and an enemy's damage component loads the
// saved variables when it first runs, so that a kill reward always adds to the stored money.
// Scenes with the kit's player or enemies install these once they are built (the kit's hooks are
// emptied at every engine reset); the other hooks (kills, head shots, the death fade) are the missions'.

namespace game {

void InstallSaveHooks();

}  // namespace game
