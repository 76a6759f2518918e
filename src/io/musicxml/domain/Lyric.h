/*
 * Pairs a syllable's text with its place in the word; an absent Text compares unequal to an empty
 * one.
 */
#pragma once

#include <optional>
#include <string>

#include "io/musicxml/domain/Syllabic.h"

namespace melodeck::MusicXml::Domain {

// A lyric syllable.
class Lyric {
 public:
  Domain::Syllabic Syllabic = Domain::Syllabic::None;
  std::optional<std::string> Text;

  bool operator==(const Lyric&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
