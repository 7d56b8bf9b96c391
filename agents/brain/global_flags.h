#pragma once
// Scene-wide flags shared by every agent; may outlive scene loads.

#include <string>
#include <string_view>
#include <vector>

#include "agents/brain/flags.h"
#include "agents/core/base.h"

namespace vandrel {

class GlobalFlags : public Base {
 public:
  using Flags = vandrel::Flags;

  std::vector<Flags> flags;          // authored; no operation adds or removes entries
  bool persistAcrossScenes = false;  // keep this object alive when another scene loads

  void Awake() override;
  void Start() override;

  // `Active` of the first flag with that name; false and a "Global Flags" line when there is none.
  bool GetFlag(std::string_view name) const;
  // Writes the first flag with that name; a "Global Flags" line and no change when there is none.
  void SetFlag(std::string_view name, bool value);

  // True once this component has been kept across scene loads.
  bool IsPersisting() const { return persisting_; }

 private:
  // Keeps the object across loads, or gives way to a kept copy of itself from an earlier load of
  // the same scene.
  void SettlePersistence();

  std::string scene_;  // the scene that was loading when this component was created
  bool persisting_ = false;
  bool yielded_ = false;  // a kept copy exists; this one is on its way out
};

}  // namespace vandrel
