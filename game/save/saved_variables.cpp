/*
 * Moves the game's variables between memory and PlayerPrefs. The public calls pass the table from
 * VariableFields, with or without a slot, to SaveFields or LoadFields, which walk it and pick the
 * store call by each field's type. KeyOf builds the keys for both directions, so a field is read
 * back under the key it was written with. A marker key tells a load whether a save exists.
 */
#include "game/save/saved_variables.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/prefs/player_prefs.h"

namespace game {

using platform::Debug;
using platform::PlayerPrefs;

namespace {

// The key of a field: its name, with the slot number appended directly for a slot.
std::string_view KeyOf(std::string_view name, std::optional<int> slot, std::string& buffer) {
  // The result views either the name or the buffer, so it holds only until the buffer is next
  // changed; both passes finish with one key before asking for another.
  if (!slot) return name;
  buffer.assign(name);
  buffer += std::to_string(*slot);
  return buffer;
}

void ReportUnsupported(const VariableDescriptor& field) {
  Debug::LogError("ERROR: " + std::string(field.typeName) + " IS NOT A VALID VARIABLE TYPE");
}

}  // namespace

// Each location is cast by the field's type tag alone, so a hand-made list must pair the two
// correctly; DescribeVariable derives both from one pointer.
void SavedVariables::SaveFields(std::span<const VariableDescriptor> fields, std::optional<int> slot) {
  std::string buffer;
  for (const VariableDescriptor& field : fields) {
    std::string_view key = KeyOf(field.name, slot, buffer);
    switch (field.type) {
      case VariableType::Float: PlayerPrefs::SetFloat(key, *static_cast<float*>(field.location)); break;
      case VariableType::Int: PlayerPrefs::SetInt(key, *static_cast<int*>(field.location)); break;
      case VariableType::String: PlayerPrefs::SetString(key, *static_cast<std::string*>(field.location)); break;
      case VariableType::Unsupported: ReportUnsupported(field); break;
    }
  }
  // Written last, so the marker never stands ahead of fields still to be stored.
  PlayerPrefs::SetInt(KeyOf(kMarkerKey, slot, buffer), 1);
}

void SavedVariables::LoadFields(std::span<const VariableDescriptor> fields, std::optional<int> slot) {
  std::string buffer;
  int marker = PlayerPrefs::GetInt(KeyOf(kMarkerKey, slot, buffer), 0);
  if (slot) Debug::Log(std::to_string(marker));
  if (marker != 1) {
    Debug::LogWarning(kNoSavedDataWarning);
    return;
  }
  // A key absent from a marked save does not fall back to the value in GAME_VARIABLES: a missing
  // playerLevel loads as 0, not 1.
  for (const VariableDescriptor& field : fields) {
    std::string_view key = KeyOf(field.name, slot, buffer);
    switch (field.type) {
      case VariableType::Float: *static_cast<float*>(field.location) = PlayerPrefs::GetFloat(key, 0.0f); break;
      case VariableType::Int: *static_cast<int*>(field.location) = PlayerPrefs::GetInt(key, 0); break;
      case VariableType::String: *static_cast<std::string*>(field.location) = PlayerPrefs::GetString(key, ""); break;
      case VariableType::Unsupported: ReportUnsupported(field); break;
    }
  }
}

void SavedVariables::SaveVariables() { SaveFields(VariableFields(), std::nullopt); }
void SavedVariables::SaveVariables(int index) { SaveFields(VariableFields(), index); }
void SavedVariables::Load() { LoadFields(VariableFields(), std::nullopt); }
void SavedVariables::Load(int index) { LoadFields(VariableFields(), index); }
// The markers go too, so a later Load warns and leaves the values in memory as they are.
void SavedVariables::DeleteAll() { PlayerPrefs::DeleteAll(); }

std::vector<VariableDescriptor> SavedVariables::ReturnType() {
  auto fields = VariableFields();
  return {fields.begin(), fields.end()};
}

}  // namespace game
