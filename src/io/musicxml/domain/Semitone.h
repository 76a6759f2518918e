#pragma once

#include <cstdint>
#include <string>

namespace melodeck::MusicXml::Domain {

// A chord symbol's root or bass: a step letter and its alteration.
class Semitone {
 public:
  char Step = '\0';
  int32_t Alter = 0;

  // The letter, then "#" for any raise or "b" for any lowering.
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Semitone&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
