/*
 * Builds the text of a chord symbol by joining root, kind suffix, degrees and bass in that order,
 * skipping the parts that are absent. The kind's suffix comes from a fixed table.
 */
#include "io/musicxml/domain/Harmony.h"

#include <array>
#include <string_view>
#include <utility>

namespace melodeck::MusicXml::Domain {

namespace {

// The size is explicit: an extra entry does not compile until it is raised, and too few entries
// leave empty pairs at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kindSuffixes{{
    {"major", ""},
    {"minor", "m"},
    {"augmented", "aug"},
    {"diminished", "dim"},
    {"dominant", "7"},
    {"major-seventh", "maj7"},
    {"minor-seventh", "m7"},
    {"diminished-seventh", "dim7"},
    {"augmented-seventh", "aug7"},
    {"half-diminished", "m7(b5)"},
    {"major-minor", "m(maj7)"},
    {"major-sixth", "6"},
    {"minor-sixth", "m6"},
    {"dominant-ninth", "9"},
    {"major-ninth", "maj9"},
    {"minor-ninth", "m9"},
    {"dominant-11th", "11"},
    {"major-11th", "maj11"},
    {"minor-11th", "m11"},
    {"dominant-13th", "13"},
    {"major-13th", "maj13"},
    {"minor-13th", "m13"},
    {"suspended-second", "(sus2)"},
    {"suspended-fourth", "(sus4)"},
    {"power", "5"},
    {"Neapolitan", "Neapolitan"},
    {"Italian", "Italian"},
    {"French", "French"},
    {"German", "German"},
    {"Tristan", "Tristan"},
    {"pedal", ""},
    {"other", ""},
    {"none", "none"},
}};

}  // namespace

std::string Harmony::ToString() const {
  std::string text = Root ? Root->ToString() : std::string();
  if (Kind) {
    for (const auto& [kind, suffix] : kindSuffixes) {
      // The comparison is exact, case included, and an unlisted kind adds nothing. A root text "C"
      // with "half-diminished" gives "Cm7(b5)".
      if (kind == *Kind) {
        text += suffix;
        break;
      }
    }
  }
  if (Degrees) {
    for (const HarmonyDegree& degree : *Degrees) text += degree.ToString();
  }
  if (Bass) text += "/" + Bass->ToString();
  return text;
}

}  // namespace melodeck::MusicXml::Domain
