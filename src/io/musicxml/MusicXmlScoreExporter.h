#pragma once

#include <functional>
#include <optional>
#include <string>

#include "io/musicxml/domain/DateTime.h"
#include "io/musicxml/domain/ScorePartWise.h"
#include "score/LengthType.h"
#include "score/Score.h"

namespace melodeck::MusicXml {

// Turns a score into a part-wise MusicXML document for the writer; the score is not changed.
class MusicXmlScoreExporter {
 public:
  // The encoding date of an export.
  using Clock = std::function<Domain::DateTime()>;

  // divisions: per quarter note (the export flow uses 960). Throws MusicXmlFormatException for a
  // score without parts or a part without measures, and the score model's failures for a clef of
  // type None; nothing is written then.
  [[nodiscard]] static Domain::ScorePartWise Export(const Score& score, int divisions, const Clock& clock = LocalDate);
  // The local date and time now.
  [[nodiscard]] static Domain::DateTime LocalDate();
  // "&", "<" and ">" escaped, a carriage return written as "&#13;"; characters XML 1.0 does not
  // allow dropped (bytes that are no UTF-8 become U+FFFD).
  [[nodiscard]] static std::optional<std::string> ReplaceUnsupportedCharacters(const std::optional<std::string>& text);
  [[nodiscard]] static std::string GetXmlTypeStringFromLengthType(LengthType type);
  // 'C' for 0 ... 'B' for 6.
  [[nodiscard]] static char toneToToneName(int tone);
};

}  // namespace melodeck::MusicXml
