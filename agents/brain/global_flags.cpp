#include "agents/brain/global_flags.h"

#include <string>

#include "agents/core/log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace vandrel {

namespace {

void LogMissingFlag(std::string_view name) {
  std::string text = "Requested Flag name ' ";
  text += name;
  text += " ' not found! - Did you spell it right? Case sensitive.";
  Log2("Global Flags", text);
}

}  // namespace

void GlobalFlags::Awake() {
  scene_ = platform::SceneManager::GetActiveScene().name;
  SettlePersistence();
}

// Authored settings are in place by the first run, so the persistence choice is made again here.
void GlobalFlags::Start() { SettlePersistence(); }

void GlobalFlags::SettlePersistence() {
  if (persisting_ || yielded_ || !persistAcrossScenes) return;
  // A level's own flags that do not persist stay beside kept ones. A persisting set brought again
  // by its own scene loaded once more gives way, so the kept states are the ones read.
  for (GlobalFlags* other : platform::FindObjectsOfType<GlobalFlags>()) {
    if (other == this || !other->persisting_ || other->scene_ != scene_) continue;
    yielded_ = true;
    platform::Destroy(this);
    return;
  }
  platform::DontDestroyOnLoad(&gameObject());  // on a child the engine warns and keeps nothing
  persisting_ = transform().parent() == nullptr;
}

bool GlobalFlags::GetFlag(std::string_view name) const {
  if (const Flags* f = FindFlag(flags, name)) return f->Active;
  LogMissingFlag(name);
  return false;
}

void GlobalFlags::SetFlag(std::string_view name, bool value) {
  if (Flags* f = FindFlag(flags, name)) {
    f->Active = value;
    return;
  }
  LogMissingFlag(name);
}

}  // namespace vandrel
