#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/musicxml/domain/HarmonyBass.h"
#include "io/musicxml/domain/HarmonyDegree.h"
#include "io/musicxml/domain/HarmonyRoot.h"

namespace melodeck::MusicXml::Domain {

// A chord symbol.
class Harmony {
 public:
  std::optional<HarmonyRoot> Root;
  std::optional<HarmonyBass> Bass;
  std::optional<std::string> Kind;
  std::optional<std::vector<HarmonyDegree>> Degrees;

  // The chord symbol's text ("D#m7/A", "G7(add9)"); defined for a harmony with a root.
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Harmony&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
