/*
 * Writes model objects as JSON in two ways. Write streams a whole score through JsonStream, going
 * down from parts to staves, measures and notes, so the order of the calls is the order of the
 * output. ToJson builds a small in-memory document for a project's metadata instead. In the
 * streamed part each Begin call needs its matching End call, and the helpers leave the stream at
 * the level where they found it.
 */
#include "ScoreDump.h"

#include <ctime>

#include <fmt/format.h>

#include "JsonStream.h"

namespace melodeck {

using engine::Json;

namespace {

// Keeps a missing text apart from an empty one: the first becomes null, the second "".
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// UTC in ISO 8601 with seconds.
std::string DateText(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are printed as 2024-01. Fractions of
  // a second are not written.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

// A float as the shortest text that reads back as the same float (0.8, not 0.800000011920929).
double FloatValue(float value) { return std::stod(engine::JsonText::FormatFloat(value)); }

// Writes one note as a complete object, so it must be called where a value is due, such as inside
// an open array.
void WriteNote(JsonStream& json, const Note& note) {
  json.BeginObject();
  json.BeginObject("Length");
  json.DoubleMember("Value", FloatValue(note.Length.Value));
  json.StringMember("Type", EnumName(note.Length.Type));
  json.BoolMember("IsDotted", note.Length.IsDotted);
  // A missing ratio is written as null rather than left out, so each note has the same keys. Pitch
  // below follows the same rule.
  if (const auto& ratio = note.Length.TimeModification) {
    json.BeginObject("TimeModification");
    json.IntMember("Numerator", ratio->Numerator);
    json.IntMember("Denominator", ratio->Denominator);
    json.EndObject();
  } else {
    json.NullMember("TimeModification");
  }
  json.EndObject();
  if (note.Pitch) {
    json.BeginObject("Pitch");
    json.IntMember("Octave", note.Pitch->Octave);
    json.IntMember("Step", note.Pitch->Step);
    json.IntMember("Alter", note.Pitch->Alter);
    json.EndObject();
  } else {
    json.NullMember("Pitch");
  }
  json.BoolMember("IsRest", note.IsRest);
  json.BoolMember("IsEndOfTie", note.IsEndOfTie);
  json.BoolMember("IsStartOfTie", note.IsStartOfTie);
  json.BoolMember("IsEndOfSlur", note.IsEndOfSlur);
  json.BoolMember("IsStartOfSlur", note.IsStartOfSlur);
  json.BeginArray("ChordNotes");
  // Chord notes are written by the same function, each with a ChordNotes array of its own; the
  // recursion ends at a note whose list is empty. The pointers are followed without a check, so
  // the list must hold no null.
  for (const auto& sub : note.ChordNotes) WriteNote(json, *sub);
  json.EndArray();
  json.EndObject();
}

// Clef, key and time signature are written for each measure, even when they equal those of the
// measure before.
void WriteMeasure(JsonStream& json, const Measure& m) {
  json.BeginObject();
  json.BeginObject("Clef");
  json.StringMember("ClefType", EnumName(m.Clef.ClefType));
  json.IntMember("OctaveChange", m.Clef.OctaveChange);
  json.EndObject();
  json.BeginObject("KeySignature");
  json.StringMember("Mode", EnumName(m.KeySignature.Mode));
  json.IntMember("Fifths", m.KeySignature.Fifths);
  json.EndObject();
  json.BeginObject("TimeSignature");
  json.IntMember("NBeats", m.TimeSignature.NBeats);
  json.IntMember("Beat", m.TimeSignature.Beat);
  json.EndObject();
  json.DoubleMember("Bpm", FloatValue(m.Bpm));
  json.BoolMember("HasRepeatStart", m.HasRepeatStart);
  json.BoolMember("HasRepeatEnd", m.HasRepeatEnd);
  json.IntMember("RepeatEndingNumber", m.RepeatEndingNumber);
  json.BeginArray("Notes");
  for (const auto& note : m.Notes) WriteNote(json, *note);
  json.EndArray();
  json.EndObject();
}

}  // namespace

void ScoreDump::Write(const Score& score, std::ostream& out) {
  // The stream holds back up to a block of text and hands over the rest in its destructor. The
  // document is therefore complete in out once Write has returned, and the caller can append to
  // it.
  JsonStream json(out);
  json.BeginObject();
  json.IntMember("ProgramVersion", score.ProgramVersion);
  json.OptionalStringMember("Title", score.Title);
  json.OptionalStringMember("Author", score.Author);
  json.OptionalStringMember("HexColor", score.HexColor);
  json.BeginArray("Parts");
  for (const auto& part : score.Parts) {
    json.BeginObject();
    json.StringMember("Name", part->Name);
    json.OptionalStringMember("AbbreviatedName", part->AbbreviatedName);
    json.StringMember("Instrument", EnumName(part->Instrument));
    json.BoolMember("IsVisible", part->IsVisible);
    json.BoolMember("IsUnmuted", part->IsUnmuted);
    json.BeginArray("Staves");
    // A staff is an object whose one member is Measures, not a bare array.
    for (const auto& staff : part->Staves) {
      json.BeginObject();
      json.BeginArray("Measures");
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

// The document is returned rather than streamed, so that the caller can collect several in one
// array. Missing texts become null, and both dates are in UTC.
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
