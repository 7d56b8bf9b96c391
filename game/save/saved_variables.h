#pragma once
// Copies every field of Variables to and from the stored preferences: one key per field, the key
// being the field's name ("playerMoney"), plus the marker "savedVariable" = 1 once a save completed.
// Numbered slots append the slot number to every key with no separator ("playerMoney2",
// "savedVariable2"), so slot keys never collide with the plain ones.
//
// Cost: one pass over the fields with one store write each; the plain save builds no key and
// allocates nothing of its own (the main menu and the missions save every frame). Nothing here asks
// the store to flush; that is the store's own rule.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/save/variables.h"

namespace game {

class SavedVariables {
 public:
  SavedVariables() = delete;

  static constexpr std::string_view kMarkerKey = "savedVariable";
  static constexpr std::string_view kNoSavedDataWarning =
      "NO SAVED DATA, PLEASE SAVE YOUR DATA BEFORE YOU TRY AND LOAD ANY INFORMATION";

  // Writes every field under its plain key, then sets the marker to 1.
  static void SaveVariables();
  // The same on the numbered slot `index`.
  static void SaveVariables(int index);
  // With the marker at 1, replaces every field by its stored value (a missing key gives 0, 0.0 or
  // ""); otherwise warns and changes nothing.
  static void Load();
  // The same on slot `index`; logs the slot's marker value first.
  static void Load(int index);
  // Erases the whole preference store, every key of the game.
  static void DeleteAll();
  // A new list of the descriptors of all fields, in declaration order.
  static std::vector<VariableDescriptor> ReturnType();

  // The saving and loading passes over any field list; no slot is the plain save. A field of a type
  // the store does not hold logs "ERROR: <type> IS NOT A VALID VARIABLE TYPE" and is skipped.
  static void SaveFields(std::span<const VariableDescriptor> fields, std::optional<int> slot);
  static void LoadFields(std::span<const VariableDescriptor> fields, std::optional<int> slot);
};

}  // namespace game
