#pragma once
// What the shooter kit's death, head-shot, death-fade, grenade and first-run handling does in this
// game: a kill pays its reward and counts toward the mission, a head shot shows its pop-up, the end
// of the player's death fade loses the mission, a grenade thrown lowers the saved grenade count (the
// next save stores it), and an enemy's first run loads the saved variables, so that kill rewards are
// always added to the stored money.

namespace game {

// Sets the kit's hooks; safe to call again (each mission's manager does).
void InstallMissionHooks();

}  // namespace game
