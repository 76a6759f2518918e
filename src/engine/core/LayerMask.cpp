/*
 * Keeps the names of the 32 layers in one table indexed by layer number, and translates between
 * names, numbers and masks. DefineLayer overwrites slots of that same table, so later lookups see
 * the change.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    // Unnamed slots are skipped, so an empty name gives -1 instead of layer 3.
    if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (auto name : names) {
    int layer = NameToLayer(name);
    // "Water" and "UI" together give 1<<4 | 1<<5, which is 48.
    if (layer >= 0) mask = mask | Of(layer);
  }
  return mask;
}

bool LayerMask::DefineLayer(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return false;
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
