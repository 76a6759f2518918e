/*
 * Gives a chord's bass its own type, adding no data to Semitone.
 */
#pragma once

#include "io/musicxml/domain/Semitone.h"

namespace melodeck::MusicXml::Domain {

class HarmonyBass : public Semitone {
 public:
  bool operator==(const HarmonyBass&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
