#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers in drawing order. "Default" (id 0) always exists.
class SortingLayer {
 public:
  // Replaces the layers after "Default"'s place with `names` in order; "Default" keeps id 0 and
  // may appear in the list to set its place.
  static void Define(const std::vector<std::string>& names);
  // The id of a layer by name, or 0 ("Default") for an unknown name.
  [[nodiscard]] static int NameToID(std::string_view name);
  [[nodiscard]] static std::string IDToName(int id);
  // The drawing position of a layer: lower values are drawn first.
  [[nodiscard]] static int GetLayerValueFromID(int id);
  [[nodiscard]] static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
  [[nodiscard]] static bool IsValid(int id);
};

}  // namespace engine
