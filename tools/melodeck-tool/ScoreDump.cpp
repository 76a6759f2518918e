#include "ScoreDump.h"

#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "JsonStream.h"

namespace melodeck {

using engine::Json;

namespace {

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// UTC in ISO 8601 with seconds.
std::string DateText(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

// A float as the shortest text that reads back as the same float (0.8, not 0.800000011920929).
double FloatValue(float value) { return std::stod(engine::JsonText::FormatFloat(value)); }

void WriteNote(JsonStream& json, const Note& note) {
  json.BeginObject();
  json.Key("Length");
  json.BeginObject();
  json.Key("Value");
  json.Double(FloatValue(note.Length.Value));
  json.Key("Type");
  json.String(EnumName(note.Length.Type));
  json.Key("IsDotted");
  json.Bool(note.Length.IsDotted);
  json.Key("TimeModification");
  if (const auto& ratio = note.Length.TimeModification) {
    json.BeginObject();
    json.Key("Numerator");
    json.Int(ratio->Numerator);
    json.Key("Denominator");
    json.Int(ratio->Denominator);
    json.EndObject();
  } else {
    json.Null();
  }
  json.EndObject();
  json.Key("Pitch");
  if (note.Pitch) {
    json.BeginObject();
    json.Key("Octave");
    json.Int(note.Pitch->Octave);
    json.Key("Step");
    json.Int(note.Pitch->Step);
    json.Key("Alter");
    json.Int(note.Pitch->Alter);
    json.EndObject();
  } else {
    json.Null();
  }
  for (const auto& [key, value] : {std::pair{"IsRest", note.IsRest}, {"IsEndOfTie", note.IsEndOfTie},
                                   {"IsStartOfTie", note.IsStartOfTie}, {"IsEndOfSlur", note.IsEndOfSlur},
                                   {"IsStartOfSlur", note.IsStartOfSlur}}) {
    json.Key(key);
    json.Bool(value);
  }
  json.Key("ChordNotes");
  json.BeginArray();
  for (const auto& sub : note.ChordNotes) WriteNote(json, *sub);
  json.EndArray();
  json.EndObject();
}

void WriteMeasure(JsonStream& json, const Measure& m) {
  json.BeginObject();
  json.Key("Clef");
  json.BeginObject();
  json.Key("ClefType");
  json.String(EnumName(m.Clef.ClefType));
  json.Key("OctaveChange");
  json.Int(m.Clef.OctaveChange);
  json.EndObject();
  json.Key("KeySignature");
  json.BeginObject();
  json.Key("Mode");
  json.String(EnumName(m.KeySignature.Mode));
  json.Key("Fifths");
  json.Int(m.KeySignature.Fifths);
  json.EndObject();
  json.Key("TimeSignature");
  json.BeginObject();
  json.Key("NBeats");
  json.Int(m.TimeSignature.NBeats);
  json.Key("Beat");
  json.Int(m.TimeSignature.Beat);
  json.EndObject();
  json.Key("Bpm");
  json.Double(FloatValue(m.Bpm));
  json.Key("HasRepeatStart");
  json.Bool(m.HasRepeatStart);
  json.Key("HasRepeatEnd");
  json.Bool(m.HasRepeatEnd);
  json.Key("RepeatEndingNumber");
  json.Int(m.RepeatEndingNumber);
  json.Key("Notes");
  json.BeginArray();
  for (const auto& note : m.Notes) WriteNote(json, *note);
  json.EndArray();
  json.EndObject();
}

}  // namespace

void ScoreDump::Write(const Score& score, std::ostream& out) {
  JsonStream json(out);
  json.BeginObject();
  json.Key("ProgramVersion");
  json.Int(score.ProgramVersion);
  json.Key("Title");
  json.OptionalString(score.Title);
  json.Key("Author");
  json.OptionalString(score.Author);
  json.Key("HexColor");
  json.OptionalString(score.HexColor);
  json.Key("Parts");
  json.BeginArray();
  for (const auto& part : score.Parts) {
    json.BeginObject();
    json.Key("Name");
    json.String(part->Name);
    json.Key("AbbreviatedName");
    json.OptionalString(part->AbbreviatedName);
    json.Key("Instrument");
    json.String(EnumName(part->Instrument));
    json.Key("IsVisible");
    json.Bool(part->IsVisible);
    json.Key("IsUnmuted");
    json.Bool(part->IsUnmuted);
    json.Key("Staves");
    json.BeginArray();
    for (const auto& staff : part->Staves) {
      json.BeginObject();
      json.Key("Measures");
      json.BeginArray();
      for (const auto& measure : staff->Measures) WriteMeasure(json, *measure);
      json.EndArray();
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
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
