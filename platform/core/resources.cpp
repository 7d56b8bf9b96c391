/*
 * Maps names to templates through weak handles, so the table keeps no template alive: Load returns
 * null both for an unknown name and for a template destroyed since it was registered.
 */
#include "platform/core/resources.h"

#include <unordered_map>

#include "platform/core/game_object.h"

namespace platform {

namespace {
std::unordered_map<std::string, Ref<GameObject>>& Table() {
  static auto* t = new std::unordered_map<std::string, Ref<GameObject>>();
  return *t;
}
}  // namespace

void Resources::Register(std::string name, GameObject* templ) { Table()[std::move(name)] = Ref<GameObject>(templ); }

GameObject* Resources::Load(std::string_view name) {
  auto it = Table().find(std::string(name));
  return it == Table().end() ? nullptr : it->second.get();
}

void Resources::Clear() { Table().clear(); }

}  // namespace platform
