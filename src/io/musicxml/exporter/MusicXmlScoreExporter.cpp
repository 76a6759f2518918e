/*
 * Starts the export of a score to a part-wise MusicXML document and turns single model values into
 * their MusicXML spelling. Export leaves the conversion to a MusicXmlExport built for that one
 * call and hands it a date, from the given clock or else from the system's local time. The text
 * and name helpers work on their arguments alone; a length type or tone without a MusicXML name
 * ends in a MusicXmlFormatException.
 */
#include "io/musicxml/MusicXmlScoreExporter.h"

#include <ctime>

#include "engine/text/Utf8.h"
#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/exporter/MusicXmlExport.h"

namespace melodeck::MusicXml {

namespace {

// Whether a code point may stand in an XML 1.0 document.
bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

Domain::ScorePartWise MusicXmlScoreExporter::Export(const Score& score, int divisions, const Clock& clock) {
  MusicXmlExport conversion(divisions);
  return conversion.Export(score, clock ? clock() : LocalDate());
}

Domain::DateTime MusicXmlScoreExporter::LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Domain::DateTime date;
  // The C library counts years from 1900 and months from 0, so 125 and 0 become January 2025.
  date.Year = local.tm_year + 1900;
  date.Month = local.tm_mon + 1;
  date.Day = local.tm_mday;
  date.Hour = local.tm_hour;
  date.Minute = local.tm_min;
  date.Second = local.tm_sec;
  return date;
}

// Absent text stays absent. The result is already escaped, so a second pass would escape its
// ampersands again. Characters XML cannot hold are dropped without a substitute.
std::optional<std::string> MusicXmlScoreExporter::ReplaceUnsupportedCharacters(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::u32string escaped;
  for (const char32_t c : engine::DecodeUtf8(*text)) {
    if (c == U'&') {
      escaped += U"&amp;";
    } else if (c == U'<') {
      escaped += U"&lt;";
    } else if (c == U'>') {
      escaped += U"&gt;";
    } else if (c == U'\r') {
      // A reader turns a carriage return as it stands into a line feed; the reference keeps it.
      escaped += U"&#13;";
    } else if (IsXmlChar(c)) {
      escaped += c;
    }
  }
  return engine::EncodeUtf8(escaped);
}

std::string MusicXmlScoreExporter::GetXmlTypeStringFromLengthType(LengthType type) {
  switch (type) {
    case LengthType::TwoHundredFiftySixth: return "256th";
    case LengthType::HundredTwentyEighth: return "128th";
    case LengthType::SixtyFourth: return "64th";
    case LengthType::ThirtySecond: return "32nd";
    case LengthType::Sixteenth: return "16th";
    case LengthType::Eighth: return "eighth";
    case LengthType::Quarter: return "quarter";
    case LengthType::Half: return "half";
    case LengthType::Whole: return "whole";
    case LengthType::Breve: return "breve";
    case LengthType::Longa: return "long";
    case LengthType::Maxima: return "maxima";
    // None leaves the switch and reaches the throw, as does a value outside the enum.
    case LengthType::None: break;
  }
  throw MusicXmlFormatException("getXmlTypeStringFromLengthType called with unknown type \"" + EnumName(type) + "\"");
}

char MusicXmlScoreExporter::toneToToneName(int tone) {
  static constexpr char names[] = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};
  // Tones run from 0 for C to 6 for B, so 4 gives G; the range must be checked before the array is
  // read.
  if (tone < 0 || tone > 6) {
    throw MusicXmlFormatException("toneToToneName called with unknown tone value \"" + std::to_string(tone) + "\"");
  }
  return names[tone];
}

}  // namespace melodeck::MusicXml
