#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// A tuplet bracket's start or stop.
class Tuplet {
 public:
  std::optional<std::string> Type;
  int32_t Number = 0;
  std::optional<std::string> Placement;
  bool HasBracket = false;

  // "yes" or "no", as the bracket attribute is written.
  [[nodiscard]] std::string HasBracket_Surrogate() const { return HasBracket ? "yes" : "no"; }

  bool operator==(const Tuplet&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
