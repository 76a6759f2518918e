#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// A degree added to or altered in a chord symbol.
class HarmonyDegree {
 public:
  int32_t Value = 0;
  int32_t Alter = 0;
  std::optional<std::string> Type;

  // "(add9)" for an added degree above 7, "(sus4)" for one up to 7; empty unless Type is "add".
  [[nodiscard]] std::string ToString() const;

  bool operator==(const HarmonyDegree&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
