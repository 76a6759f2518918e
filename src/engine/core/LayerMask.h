#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers. Layers have names: the built-in "Default" (0), "TransparentFX" (1),
// "Ignore Raycast" (2), "Water" (4) and "UI" (5), and any the app defines.
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

  [[nodiscard]] static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  [[nodiscard]] static constexpr LayerMask Nothing() { return LayerMask(0u); }
  [[nodiscard]] static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
  }
  // Every layer but "Ignore Raycast": what point queries look at by default.
  [[nodiscard]] static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << 2)); }

  [[nodiscard]] constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr auto operator<=>(const LayerMask&) const = default;

  // The layer with this name, or -1.
  [[nodiscard]] static int NameToLayer(std::string_view name);
  // The name of a layer, empty when it has none.
  [[nodiscard]] static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names are ignored.
  [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (8..31 are free for the app); false when the layer is out of range.
  static bool DefineLayer(int layer, std::string name);
};

}  // namespace engine
