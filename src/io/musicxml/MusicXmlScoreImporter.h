#pragma once

#include <optional>
#include <string>

#include "io/musicxml/domain/Clef.h"
#include "io/musicxml/domain/Key.h"
#include "io/musicxml/domain/MeasureDirection.h"
#include "io/musicxml/domain/ScoreBase.h"
#include "score/Clef.h"
#include "score/KeySignature.h"
#include "score/LengthType.h"
#include "score/Score.h"

namespace melodeck::MusicXml {

// Turns a MusicXML document of either shape into a new score; the document is not changed.
class MusicXmlScoreImporter {
 public:
  // The beats of a time signature the import accepts, the editor's own range.
  static constexpr int MaxBeats = 32;
  // Staves one part may have.
  static constexpr int MaxStavesPerPart = 16;
  // MusicXML's octaves; an alteration beyond an octave is no spelling.
  static constexpr int MinOctave = 0;
  static constexpr int MaxOctave = 9;
  static constexpr int MaxAlter = 12;
  // The tempo of the measures before the first one that gives a tempo.
  static constexpr float DefaultBeatsPerMinute = 100.0f;

  // Throws UnknownClefException for a clef outside the table; a document the conversion cannot use
  // throws MusicXmlFormatException, and the score model's own failures pass through.
  [[nodiscard]] static ScorePtr Import(const Domain::ScoreBase& xmlScore);

  // measureNumber (1-based) goes into the UnknownClefException.
  [[nodiscard]] static melodeck::Clef GetClefFromXmlClefNode(const Domain::Clef& clef, int measureNumber);
  // Fifths beyond 7 are brought back by twelves; any mode but "minor" is major.
  [[nodiscard]] static KeySignature GetKeySignatureFromKeyNode(const Domain::Key& key);
  // The tempo a direction gives in quarter notes per minute; 0 for none.
  [[nodiscard]] static float GetBpmFromXmlMeasure(const Domain::MeasureDirection& direction);
  // "120", "72,5", "60-80" (the mean), "c. 80"; 0 for a text without a number.
  [[nodiscard]] static float ParsePerMinute(const std::string& perMinute);
  // The first number in the text, -1 for none.
  [[nodiscard]] static float ParsePerMinuteNumber(const std::string& text);
  // A tempo as written, to 3 decimals with halves away from zero.
  [[nodiscard]] static float RoundTempo(float tempo);
  [[nodiscard]] static LengthType GetLengthTypeFromXmlTypeString(const std::string& type);
  [[nodiscard]] static float GetLengthValueFromNoteType(const std::string& type);
  // The step 0..6 (C..B) of the letter "A".."G".
  [[nodiscard]] static int ToneNameToTone(char toneName);
};

}  // namespace melodeck::MusicXml
