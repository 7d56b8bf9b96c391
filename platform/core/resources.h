#pragma once
// Templates registered by name, as if shipped in a resources folder.

#include <string>
#include <string_view>

namespace platform {

class GameObject;

struct Resources {
  // Registers a template (see GameObject::CreateTemplate) under a name; replaces an earlier one.
  static void Register(std::string name, GameObject* templ);
  // The registered template, or nullptr.
  static GameObject* Load(std::string_view name);
  static void Clear();
};

}  // namespace platform
