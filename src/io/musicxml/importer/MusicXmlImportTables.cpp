// The value tables and the tempo readings of the MusicXML import.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/text/Utf8.h"
#include "io/common/UnknownClefException.h"
#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/parser/MusicXmlNumbers.h"
#include "io/musicxml/parser/XmlElement.h"
#include "score/LengthTypeExtensions.h"

namespace melodeck::MusicXml {

namespace {

// Decimal separators of a per-minute text: "." "," U+00B7, U+2396, U+066B.
bool IsFloatingPointSeparator(char32_t c) {
  return c == U'.' || c == U',' || c == U'\u00B7' || c == U'\u2396' || c == U'\u066B';
}

}  // namespace

melodeck::Clef MusicXmlScoreImporter::GetClefFromXmlClefNode(const Domain::Clef& clef, int measureNumber) {
  const std::string& sign = clef.Sign;
  ClefType type = ClefType::None;
  if (sign == "G") {
    type = clef.Line == 1 ? ClefType::FrenchViolin : clef.Line == 2 ? ClefType::Treble : ClefType::None;
  } else if (sign == "F") {
    type = clef.Line == 3   ? ClefType::BaritoneF
           : clef.Line == 4 ? ClefType::Bass
           : clef.Line == 5 ? ClefType::SubBass
                            : ClefType::None;
  } else if (sign == "C") {
    static constexpr ClefType cClefs[] = {ClefType::Soprano, ClefType::MezzoSoprano, ClefType::Alto, ClefType::Tenor,
                                          ClefType::BaritoneC};
    if (clef.Line >= 1 && clef.Line <= 5) type = cClefs[clef.Line - 1];
  } else if (sign == "TAB" || sign == "percussion") {
    // The line plays no part for these two signs, so a percussion clef that was read without a
    // line still converts.
    type = ClefType::Treble;
  }
  if (type == ClefType::None) throw UnknownClefException(measureNumber);
  return {type, clef.OctaveChange};
}

KeySignature MusicXmlScoreImporter::GetKeySignatureFromKeyNode(const Domain::Key& key) {
  int64_t fifths = key.Fifths;
  // Keys from -7 to 7 stay as they are; others move by whole turns of 12 to the same pitches
  // spelled with fewer accidentals. For 8, 8/12 rounds to 1 turn and gives -4; for -8 it gives 4;
  // for 14 it gives 2. The 64-bit type keeps the product from overflowing.
  if (fifths >= 8 || fifths <= -8) {
    const auto turns = static_cast<int64_t>(std::nearbyint(static_cast<double>(fifths) / 12.0));
    fifths -= 12 * turns;
  }
  // Just the exact text "minor" gives minor; any other mode text counts as major.
  const KeySignatureMode mode = key.Mode == "minor" ? KeySignatureMode::Minor : KeySignatureMode::Major;
  return {mode, static_cast<int>(fifths)};
}

// Rounds to three decimals, computed in double: 99.9996 becomes 100.
float MusicXmlScoreImporter::RoundTempo(float tempo) {
  return static_cast<float>(std::round(static_cast<double>(tempo) * 1000.0) / 1000.0);
}

float MusicXmlScoreImporter::GetBpmFromXmlMeasure(const Domain::MeasureDirection& direction) {
  // A sound tempo wins over the metronome mark. Zero counts as not given, which also covers a
  // tempo text that ParseTempo could not convert.
  if (direction.Sound && direction.Sound->tempo != 0.0f) return RoundTempo(direction.Sound->tempo);
  // A result of 0 tells the caller that this direction sets no tempo.
  if (!direction.DirectionType || !direction.DirectionType->Metronome) return 0.0f;
  const Domain::Metronome& metronome = *direction.DirectionType->Metronome;
  if (!metronome.PerMinute || !metronome.BeatUnit) {
    throw MusicXmlFormatException("a metronome without per-minute or beat-unit");
  }
  // The beat unit scales the count, so an unknown unit throws even when the per-minute text holds
  // no number and gives 0.
  return ParsePerMinute(*metronome.PerMinute) * GetLengthValueFromNoteType(*metronome.BeatUnit);
}

// Reads one number or a range, whose middle is used: "100-120" gives 110. ParsePerMinuteNumber
// reports failure as -1, which must not leave this method, so it becomes 0 or gives way to the
// other half.
float MusicXmlScoreImporter::ParsePerMinute(const std::string& perMinute) {
  const size_t hyphen = perMinute.find('-');
  if (hyphen == std::string::npos) {
    const float value = ParsePerMinuteNumber(perMinute);
    return value < 0.0f ? 0.0f : value;
  }
  const float a = ParsePerMinuteNumber(XmlElement::Trim(std::string_view(perMinute).substr(0, hyphen)));
  const float b = ParsePerMinuteNumber(XmlElement::Trim(std::string_view(perMinute).substr(hyphen + 1)));
  if (a >= 0.0f && b >= 0.0f) return (a + b) * 0.5f;
  if (a < 0.0f && b < 0.0f) return 0.0f;
  // One half failed with -1, so the larger value is the one that converted: "100-" gives 100.
  return std::max(a, b);
}

float MusicXmlScoreImporter::ParsePerMinuteNumber(const std::string& text) {
  // Digits are kept; a separator after a digit marks the decimal point; any other character is
  // dropped before the first digit and ends the number after it.
  std::string number;
  bool seenDigit = false;
  size_t separatorAt = std::string::npos;
  for (const char32_t c : engine::DecodeUtf8(text)) {
    if (c >= U'0' && c <= U'9') {
      number += static_cast<char>(c);
      seenDigit = true;
    } else if (IsFloatingPointSeparator(c) && seenDigit) {
      // The position is just noted, and a later separator overwrites it, so the last one is the
      // decimal point: "1.200,5" collects "12005" with position 4 and gives 1200.5.
      separatorAt = number.size();
    } else if (seenDigit) {
      break;
    }
  }
  if (separatorAt != std::string::npos) number.insert(separatorAt, 1, '.');
  const std::optional<double> value = MusicXmlNumbers::ParseInvariantDouble(number);
  // -1 can mean failure because no minus sign ever enters the collected digits, so a converted
  // value is 0 or more. Text without digits ends here too.
  if (!value || *value > std::numeric_limits<float>::max()) return -1.0f;
  return static_cast<float>(*value);
}

// Names must match exactly, including case. Some lengths have two accepted spellings, and a name
// outside the table throws instead of falling back to a default.
LengthType MusicXmlScoreImporter::GetLengthTypeFromXmlTypeString(const std::string& type) {
  static constexpr std::pair<std::string_view, LengthType> types[] = {
      {"maxima", LengthType::Maxima},
      {"longa", LengthType::Longa},
      {"long", LengthType::Longa},
      {"breve", LengthType::Breve},
      {"whole", LengthType::Whole},
      {"half", LengthType::Half},
      {"quarter", LengthType::Quarter},
      {"eighth", LengthType::Eighth},
      {"16th", LengthType::Sixteenth},
      {"32nd", LengthType::ThirtySecond},
      {"32th", LengthType::ThirtySecond},
      {"64th", LengthType::SixtyFourth},
      {"128th", LengthType::HundredTwentyEighth},
      {"256th", LengthType::TwoHundredFiftySixth},
  };
  for (const auto& [name, lengthType] : types) {
    if (name == type) return lengthType;
  }
  throw MusicXmlFormatException("getLengthTypeFromString called with unknown type \"" + type + "\"");
}

float MusicXmlScoreImporter::GetLengthValueFromNoteType(const std::string& type) {
  return LengthTypeExtensions::ToFloatValue(GetLengthTypeFromXmlTypeString(type));
}

// Numbers the scale steps from C, not semitones: E is 2 and F is 3. Lowercase letters throw.
int MusicXmlScoreImporter::ToneNameToTone(char toneName) {
  switch (toneName) {
    case 'C': return 0;
    case 'D': return 1;
    case 'E': return 2;
    case 'F': return 3;
    case 'G': return 4;
    case 'A': return 5;
    case 'B': return 6;
    default: break;
  }
  throw MusicXmlFormatException(std::string("toneNameToTone called with unknown tone name \"") + toneName + "\"");
}

}  // namespace melodeck::MusicXml
