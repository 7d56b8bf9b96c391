#pragma once
// What the shooter kit's death, head-shot and death-fade handling does in this game: a kill pays its
// reward and counts toward the mission, a head shot shows its pop-up, and the end of the player's
// death fade loses the mission. The save hooks (grenades thrown, an enemy's first run) come along.

namespace game {

// Sets the kit's hooks; safe to call again (each mission's manager does).
void InstallMissionHooks();

}  // namespace game
