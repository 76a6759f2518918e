/*
 * Formats an added degree for a chord symbol; an unset Type compares unequal to "add" and gives
 * empty text.
 */
#include "io/musicxml/domain/HarmonyDegree.h"

namespace melodeck::MusicXml::Domain {

std::string HarmonyDegree::ToString() const {
  if (Type != "add") return {};
  return (Value > 7 ? "(add" : "(sus") + std::to_string(Value) + ")";
}

}  // namespace melodeck::MusicXml::Domain
