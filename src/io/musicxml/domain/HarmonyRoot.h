/*
 * Gives a chord's root its own type, with Semitone's data and text unchanged.
 */
#pragma once

#include "io/musicxml/domain/Semitone.h"

namespace melodeck::MusicXml::Domain {

class HarmonyRoot : public Semitone {
 public:
  bool operator==(const HarmonyRoot&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
