#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/musicxml/domain/Beam.h"
#include "io/musicxml/domain/Notations.h"
#include "io/musicxml/domain/Pitch.h"
#include "io/musicxml/domain/Tie.h"
#include "io/musicxml/domain/TimeModification.h"
#include "io/musicxml/domain/Unpitched.h"

namespace melodeck::MusicXml::Domain {

// A note, rest or chord tone as written; Duration -1 and Voice -1 mean none was given.
class Note {
 public:
  bool IsChordTone = false;
  std::optional<Domain::Pitch> Pitch;
  std::optional<Domain::Unpitched> Unpitched;
  bool IsRest = false;
  // A grace note, which takes no time.
  bool IsGrace = false;
  int32_t Duration = -1;
  std::optional<std::vector<Tie>> Ties;
  int32_t Voice = -1;
  std::string Type;
  int32_t NDots = 0;
  std::optional<std::string> Accidental;
  std::optional<Domain::TimeModification> TimeModification;
  std::optional<std::string> Stem;
  int32_t Staff = 0;
  std::optional<std::vector<Beam>> Beams;
  std::optional<Domain::Notations> Notations;

  // An empty text stands for a present empty element (chord, rest, dot), none for an absent one.
  [[nodiscard]] std::optional<std::string> IsChordTone_Surrogate() const { return Flag(IsChordTone); }
  [[nodiscard]] std::optional<std::string> IsRest_Surrogate() const { return Flag(IsRest); }
  [[nodiscard]] std::optional<std::string> IsDotted_Surrogate() const { return Flag(NDots > 0); }

  bool operator==(const Note&) const = default;

 private:
  static std::optional<std::string> Flag(bool present) {
    return present ? std::optional<std::string>(std::string()) : std::nullopt;
  }
};

}  // namespace melodeck::MusicXml::Domain
