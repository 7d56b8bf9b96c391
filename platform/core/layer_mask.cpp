/*
 * Keeps one process-wide table of 32 layer names, created on first use, and translates between
 * names, indices and bit masks by scanning it. Renaming a slot affects later lookups at once.
 */
#include "platform/core/layer_mask.h"

#include <array>

namespace platform {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32>* names = [] {
    auto* n = new std::array<std::string, 32>();
    (*n)[0] = "Default";
    (*n)[1] = "TransparentFX";
    (*n)[2] = "Ignore Raycast";
    (*n)[4] = "Water";
    (*n)[5] = "UI";
    return n;
  }();
  return *names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one of them, such as
  // slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

}  // namespace platform
