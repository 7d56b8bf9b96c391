#pragma once
// What the two save demonstrations share: the level-up rule and the overlay rows of the player.

#include <optional>
#include <string_view>

namespace game {

// Experience one kill adds: a whole number from 5 to 199.
inline constexpr int kKillExperienceMin = 5;
inline constexpr int kKillExperienceEnd = 200;  // excluded

// Adds `experience` to the player's; at the threshold the player rises one level (whatever the
// surplus), the threshold doubles (saturating at the int range) and the speeds grow. Returns whether a
// level was gained, which is when the caller saves.
bool GainExperience(int experience);

// Draws the name field and the level, experience and stats rows, top to bottom.
void DrawPlayerRows();

// A slot number typed as text: a whole number with optional sign and surrounding spaces, or nothing.
std::optional<int> ParseSlot(std::string_view text);

}  // namespace game
