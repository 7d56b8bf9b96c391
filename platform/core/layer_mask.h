#pragma once
// Layers 0 to 31 and bit masks over them.

#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);
  static constexpr int kAllLayers = -1;

  // Built in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5. -1 when unknown.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
