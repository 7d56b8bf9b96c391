#pragma once
// A named boolean of one brain (and, as the same record, of the scene-wide global flags).

#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

struct Flags {
  std::string FlagName;  // compared exactly, case-sensitively; names need not be unique
  bool Active = false;
};

// The first flag, in list order, named exactly `name`; null when there is none.
inline Flags* FindFlag(std::vector<Flags>& flags, std::string_view name) {
  for (Flags& f : flags)
    if (f.FlagName == name) return &f;
  return nullptr;
}

inline const Flags* FindFlag(const std::vector<Flags>& flags, std::string_view name) {
  for (const Flags& f : flags)
    if (f.FlagName == name) return &f;
  return nullptr;
}

}  // namespace vandrel
