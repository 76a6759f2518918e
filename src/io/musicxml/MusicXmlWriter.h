#pragma once

#include <string>

#include "io/musicxml/domain/ScorePartWise.h"

namespace melodeck::MusicXml {

// Writes a part-wise document made by the export conversion as MusicXML 3.0 text: one element per
// line, tab-indented, LF line ends, no line end after the last line. Texts go in as they stand.
class MusicXmlWriter {
 public:
  // Throws MusicXmlFormatException when the document lacks what the text needs: a work title, an
  // identification with an encoding, a part list, a score and a MIDI instrument in every score
  // part, a metronome in every first direction, and measure entries that are notes or backups of
  // a positive duration.
  [[nodiscard]] static std::string GetXmlScore(const Domain::ScorePartWise& score);
  // The shortest decimal text that reads back as the same float, never with an exponent
  // ("120", "92.5", "0.00001").
  [[nodiscard]] static std::string DecimalText(float value);
};

}  // namespace melodeck::MusicXml
