#include "ScoreDump.h"

#include <ctime>

#include <fmt/format.h>

namespace melodeck {

using engine::Json;

namespace {

Json FloatJson(float value) { return std::stod(engine::JsonText::FormatFloat(value)); }

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// UTC in ISO 8601 with seconds.
std::string DateText(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

Json MeasureJson(const Measure& m) {
  Json j;
  j["Clef"] = {{"ClefType", EnumName(m.Clef.ClefType)}, {"OctaveChange", m.Clef.OctaveChange}};
  j["KeySignature"] = {{"Mode", EnumName(m.KeySignature.Mode)}, {"Fifths", m.KeySignature.Fifths}};
  j["TimeSignature"] = {{"NBeats", m.TimeSignature.NBeats}, {"Beat", m.TimeSignature.Beat}};
  j["Bpm"] = FloatJson(m.Bpm);
  j["HasRepeatStart"] = m.HasRepeatStart;
  j["HasRepeatEnd"] = m.HasRepeatEnd;
  j["RepeatEndingNumber"] = m.RepeatEndingNumber;
  Json notes = Json::array();
  for (const auto& note : m.Notes) notes.push_back(ScoreDump::ToJson(*note));
  j["Notes"] = notes;
  return j;
}

}  // namespace

Json ScoreDump::ToJson(const Note& note) {
  Json length;
  length["Value"] = FloatJson(note.Length.Value);
  length["Type"] = EnumName(note.Length.Type);
  length["IsDotted"] = note.Length.IsDotted;
  length["TimeModification"] =
      note.Length.TimeModification
          ? Json{{"Numerator", note.Length.TimeModification->Numerator}, {"Denominator", note.Length.TimeModification->Denominator}}
          : Json(nullptr);
  Json j;
  j["Length"] = length;
  j["Pitch"] = note.Pitch ? Json{{"Octave", note.Pitch->Octave}, {"Step", note.Pitch->Step}, {"Alter", note.Pitch->Alter}}
                          : Json(nullptr);
  j["IsRest"] = note.IsRest;
  j["IsEndOfTie"] = note.IsEndOfTie;
  j["IsStartOfTie"] = note.IsStartOfTie;
  j["IsEndOfSlur"] = note.IsEndOfSlur;
  j["IsStartOfSlur"] = note.IsStartOfSlur;
  Json chord = Json::array();
  for (const auto& sub : note.ChordNotes) chord.push_back(ToJson(*sub));
  j["ChordNotes"] = chord;
  return j;
}

Json ScoreDump::ToJson(const Score& score) {
  Json j;
  j["ProgramVersion"] = score.ProgramVersion;
  j["Title"] = TextOrNull(score.Title);
  j["Author"] = TextOrNull(score.Author);
  j["HexColor"] = TextOrNull(score.HexColor);
  Json parts = Json::array();
  for (const auto& part : score.Parts) {
    Json p;
    p["Name"] = part->Name;
    p["AbbreviatedName"] = TextOrNull(part->AbbreviatedName);
    p["Instrument"] = EnumName(part->Instrument);
    p["IsVisible"] = part->IsVisible;
    p["IsUnmuted"] = part->IsUnmuted;
    Json staves = Json::array();
    for (const auto& staff : part->Staves) {
      Json measures = Json::array();
      for (const auto& measure : staff->Measures) measures.push_back(MeasureJson(*measure));
      staves.push_back(Json{{"Measures", measures}});
    }
    p["Staves"] = staves;
    parts.push_back(p);
  }
  j["Parts"] = parts;
  return j;
}

Json ScoreDump::ToJson(const ProjectMeta& meta) {
  Json j;
  j["Title"] = TextOrNull(meta.Title);
  j["Author"] = TextOrNull(meta.Author);
  j["HexColor"] = TextOrNull(meta.HexColor);
  j["ModificationDate"] = DateText(meta.ModificationDate);
  j["CreationDate"] = DateText(meta.CreationDate);
  j["ProjectFolderPath"] = meta.ProjectFolderPath;
  j["ScoreFilePath"] = meta.ScoreFilePath;
  j["MetaFilePath"] = meta.MetaFilePath;
  return j;
}

}  // namespace melodeck
