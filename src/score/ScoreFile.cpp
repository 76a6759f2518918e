/*
 * Saves a score as one flat run of records and loads it back, with every list preceded by its
 * count. Save first walks the whole score and throws on a value Load would reject, then writes the
 * fields part by part. Load reads them in the same order, rejects bad numbers before they become
 * model values, and rebuilds the flat staff list last. Nothing in the data names a field, so the
 * write and read sequences, the range checks on both sides and the minimum sizes must change
 * together.
 */
#include "score/ScoreFile.h"

#include <cmath>
#include <string>

#include "score/ModelText.h"
#include "score/ScoreFileException.h"

namespace melodeck {

namespace {

// The smallest number of bytes each record can take, to check counts against the bytes left.
constexpr size_t MIN_NOTE_RECORD = 16;
// A note in a measure is followed by its chord note count, four bytes even when it is zero.
constexpr size_t MIN_ENTRY = MIN_NOTE_RECORD + 4;
// Seven four-byte values from clef type to tempo (28), two repeat flags (30), the ending number
// (34) and the note count (38).
constexpr size_t MIN_MEASURE = 38;
constexpr size_t MIN_STAFF = 4;
// An empty name takes one length byte and the staff count four.
constexpr size_t MIN_OLD_PART = 5;
// Two empty strings (2), the instrument (4), two flags (2) and the staff count (4). A minimum set
// too high would make the reader refuse valid files with small records.
constexpr size_t MIN_PART = 12;

// Both the checks before saving and those on loading use these limits. Values from 0 up to one
// less than the count are accepted, so each must follow its enum when that grows.
constexpr int CLEF_TYPE_COUNT = 11;
constexpr int LENGTH_TYPE_COUNT = 13;
constexpr int INSTRUMENT_COUNT = 130;

// The offset is the reader's position after the value, hence "before offset" in the message.
[[noreturn]] void Refuse(const std::string& what, long long value, size_t offset) {
  throw ScoreFileException("Invalid " + what + " " + std::to_string(value) + " before offset " + std::to_string(offset));
}

// A power of two has a single bit set, so clearing the lowest one leaves zero: 8 & 7 is 0, while 6
// & 5 is 4 and is refused. The lower bound keeps out 0, which would pass the bit test.
bool IsPowerOfTwoUpTo256(int value) { return value >= 1 && value <= 256 && (value & (value - 1)) == 0; }

// Any four bytes decode to some float, so infinities and NaN have to be caught here.
float ReadFiniteFloat(ScoreFileReader& reader, const char* what) {
  const float value = reader.ReadFloat();
  if (!std::isfinite(value)) throw ScoreFileException(std::string("Invalid ") + what + " before offset " + std::to_string(reader.Position()));
  return value;
}

// Where a value the writer refuses sits, counted from 1; 0 for a level the value is above.
struct Where {
  size_t part = 0;
  size_t staff = 0;
  size_t measure = 0;
  size_t note = 0;
};

// The writer refuses what the reader refuses, so no save succeeds with a file that cannot load.
[[noreturn]] void RefuseToWrite(const std::string& what, const std::string& value, const Where& at) {
  // The text grows from the outside in, for example "note 3 of measure 2 of staff 1 of part 1".
  // Levels still at 0 are left out.
  std::string where = "part " + std::to_string(at.part);
  if (at.staff > 0) where = "measure " + std::to_string(at.measure) + " of staff " + std::to_string(at.staff) + " of " + where;
  if (at.note > 0) where = "note " + std::to_string(at.note) + " of " + where;
  throw ScoreFileException("Cannot write the " + what + " " + value + " of " + where);
}

// Covers the note's own fields; CheckMeasure calls it separately for each chord note. Octave and
// alteration go unchecked because ReadNote takes any integer for them.
void CheckNote(const Note& note, const Where& at) {
  if (!std::isfinite(note.Length.Value)) RefuseToWrite("length", ModelText::Float(note.Length.Value), at);
  const int type = static_cast<int>(note.Length.Type);
  if (type < 0 || type >= LENGTH_TYPE_COUNT) RefuseToWrite("length type", std::to_string(type), at);
  if (const auto& ratio = note.Length.TimeModification) {
    if (ratio->Numerator < 1) RefuseToWrite("tuplet numerator", std::to_string(ratio->Numerator), at);
    if (ratio->Denominator < 1) RefuseToWrite("tuplet denominator", std::to_string(ratio->Denominator), at);
  }
  // A note without a pitch is valid, so the step is examined just when one is present.
  if (note.Pitch && (note.Pitch->Step < 0 || note.Pitch->Step > 6)) {
    RefuseToWrite("step", std::to_string(note.Pitch->Step), at);
  }
}

// The position is taken by value, so setting the note number here does not reach the caller. It
// stays 0 during the measure's own checks, and their messages then name the measure without a
// note.
void CheckMeasure(const Measure& measure, Where at) {
  const int clefType = static_cast<int>(measure.Clef.ClefType);
  if (clefType < 0 || clefType >= CLEF_TYPE_COUNT) RefuseToWrite("clef type", std::to_string(clefType), at);
  const int mode = static_cast<int>(measure.KeySignature.Mode);
  if (mode != 0 && mode != 1) RefuseToWrite("key signature mode", std::to_string(mode), at);
  const int fifths = measure.KeySignature.Fifths;
  if (fifths < -7 || fifths > 7) RefuseToWrite("key signature fifths", std::to_string(fifths), at);
  const TimeSignature& time = measure.TimeSignature;
  if (time.NBeats < 1) RefuseToWrite("number of beats", std::to_string(time.NBeats), at);
  if (!IsPowerOfTwoUpTo256(time.Beat)) RefuseToWrite("beat", std::to_string(time.Beat), at);
  if (!std::isfinite(measure.Bpm)) RefuseToWrite("tempo", ModelText::Float(measure.Bpm), at);
  for (size_t n = 0; n < measure.Notes.size(); ++n) {
    at.note = n + 1;
    CheckNote(*measure.Notes[n], at);
    // Chord notes are reported under the number of the note that holds them.
    for (const auto& chordNote : measure.Notes[n]->ChordNotes) CheckNote(*chordNote, at);
  }
}

// Stops at the first value refused. Texts are not checked, since the reader replaces ill-formed
// UTF-8 instead of rejecting it.
void CheckScore(const Score& score) {
  Where at;
  for (size_t p = 0; p < score.Parts.size(); ++p) {
    const Part& part = *score.Parts[p];
    // Assigning the part number alone resets the other levels to 0, so a refused instrument is
    // reported by its part.
    at = {p + 1};
    const int instrument = static_cast<int>(part.Instrument);
    if (instrument < 0 || instrument >= INSTRUMENT_COUNT) RefuseToWrite("instrument", std::to_string(instrument), at);
    for (size_t s = 0; s < part.Staves.size(); ++s) {
      const auto& measures = part.Staves[s]->Measures;
      for (size_t m = 0; m < measures.size(); ++m) CheckMeasure(*measures[m], {p + 1, s + 1, m + 1});
    }
  }
}

}  // namespace

// Does not flush the writer: with a sink, the last bytes stay in the buffer until the caller calls
// Flush.
void ScoreFile::Save(ScoreFileWriter& writer, const Score& score) {
  // Checked before the first byte, so a refused score leaves no partial file in a writer's sink.
  CheckScore(score);
  // The per-part fields are always written, so the version written must be one that has them: a
  // score made in memory (version 0) or read from an older file is written as the current version.
  writer.WriteInt(score.ProgramVersion > LAST_VERSION_WITHOUT_PART_FIELDS ? score.ProgramVersion : PROGRAM_VERSION);
  writer.WriteString(score.Title.value_or(""));
  writer.WriteString(score.Author.value_or(""));
  writer.WriteString(score.HexColor.value_or(""));
  writer.WriteInt(static_cast<int32_t>(score.Parts.size()));
  for (const auto& part : score.Parts) {
    writer.WriteString(part->Name);
    writer.WriteString(part->AbbreviatedName.value_or(""));
    writer.WriteInt(static_cast<int32_t>(part->Instrument));
    writer.WriteBool(part->IsVisible);
    writer.WriteBool(part->IsUnmuted);
    writer.WriteInt(static_cast<int32_t>(part->Staves.size()));
    for (const auto& staff : part->Staves) {
      writer.WriteInt(static_cast<int32_t>(staff->Measures.size()));
      for (const auto& measure : staff->Measures) {
        writer.WriteInt(static_cast<int32_t>(measure->Clef.ClefType));
        writer.WriteInt(measure->Clef.OctaveChange);
        writer.WriteInt(static_cast<int32_t>(measure->KeySignature.Mode));
        writer.WriteInt(measure->KeySignature.Fifths);
        writer.WriteInt(measure->TimeSignature.NBeats);
        writer.WriteInt(measure->TimeSignature.Beat);
        writer.WriteFloat(measure->Bpm);
        writer.WriteBool(measure->HasRepeatStart);
        writer.WriteBool(measure->HasRepeatEnd);
        writer.WriteInt(measure->RepeatEndingNumber);
        writer.WriteInt(static_cast<int32_t>(measure->Notes.size()));
        for (const auto& note : measure->Notes) {
          WriteNote(writer, *note);
          // The count follows the note's record and is written even when zero, because ReadMeasure
          // expects it after every note. Chord notes get no such count, so chord notes nested
          // inside them are not saved.
          writer.WriteInt(static_cast<int32_t>(note->ChordNotes.size()));
          for (const auto& chordNote : note->ChordNotes) WriteNote(writer, *chordNote);
        }
      }
    }
  }
}

// Writes one record for a main note or a chord note. A flag precedes each optional group, so the
// record takes 16 bytes with neither, 24 with a tuplet ratio, 28 with a pitch and 36 with both.
void ScoreFile::WriteNote(ScoreFileWriter& writer, const Note& note) {
  writer.WriteFloat(note.Length.Value);
  writer.WriteInt(static_cast<int32_t>(note.Length.Type));
  writer.WriteBool(note.Length.IsDotted);
  writer.WriteBool(note.Length.TimeModification.has_value());
  if (note.Length.TimeModification) {
    writer.WriteInt(note.Length.TimeModification->Numerator);
    writer.WriteInt(note.Length.TimeModification->Denominator);
  }
  writer.WriteBool(note.Pitch.has_value());
  if (note.Pitch) {
    writer.WriteInt(note.Pitch->Octave);
    writer.WriteInt(note.Pitch->Step);
    writer.WriteInt(note.Pitch->Alter);
  }
  writer.WriteBool(note.IsRest);
  writer.WriteBool(note.IsEndOfTie);
  writer.WriteBool(note.IsStartOfTie);
  writer.WriteBool(note.IsEndOfSlur);
  writer.WriteBool(note.IsStartOfSlur);
}

ScorePtr ScoreFile::Load(ScoreFileReader& reader) {
  auto score = std::make_shared<Score>();
  score->ProgramVersion = reader.ReadInt();
  // Save writes an absent text as "", so it comes back as a present but empty string.
  score->Title = reader.ReadString();
  score->Author = reader.ReadString();
  score->HexColor = reader.ReadString();
  // Version 12999 has the staff count right after the part's name; version 13000 has the four
  // extra fields in between. A wrong choice here would shift every later read.
  const bool hasPartFields = score->ProgramVersion > LAST_VERSION_WITHOUT_PART_FIELDS;
  const int partCount = reader.ReadCount("part", hasPartFields ? MIN_PART : MIN_OLD_PART);
  for (int p = 0; p < partCount; ++p) {
    auto part = std::make_shared<Part>();
    part->Name = reader.ReadString();
    // For older files these fields keep the values a new Part starts with.
    if (hasPartFields) {
      part->AbbreviatedName = reader.ReadString();
      const int instrument = reader.ReadInt();
      if (instrument < 0 || instrument >= INSTRUMENT_COUNT) Refuse("instrument", instrument, reader.Position());
      part->Instrument = static_cast<PartInstrumentType>(instrument);
      part->IsVisible = reader.ReadBool();
      part->IsUnmuted = reader.ReadBool();
    }
    const int staffCount = reader.ReadCount("staff", MIN_STAFF);
    for (int s = 0; s < staffCount; ++s) {
      auto staff = std::make_shared<Staff>();
      const int measureCount = reader.ReadCount("measure", MIN_MEASURE);
      // ReadCount has already limited the count to what the remaining bytes can hold, so a damaged
      // count cannot cause a huge reservation: 380 bytes left allow at most 10 measures.
      staff->Measures.reserve(static_cast<size_t>(measureCount));
      for (int m = 0; m < measureCount; ++m) staff->Measures.push_back(ReadMeasure(reader));
      part->Staves.push_back(std::move(staff));
    }
    score->Parts.push_back(std::move(part));
  }
  // The parts were filled directly, so AllStaves is still empty here. Bytes after the last part
  // are left unread.
  score->UpdateAllStavesList();
  return score;
}

// Each number is checked before it is cast to an enum or handed to a constructor, so the model
// objects are built from values in range.
MeasurePtr ScoreFile::ReadMeasure(ScoreFileReader& reader) {
  auto measure = std::make_shared<Measure>();
  const int clefType = reader.ReadInt();
  if (clefType < 0 || clefType >= CLEF_TYPE_COUNT) Refuse("clef type", clefType, reader.Position());
  const int octaveChange = reader.ReadInt();
  measure->Clef = Clef(static_cast<ClefType>(clefType), octaveChange);
  const int mode = reader.ReadInt();
  if (mode != 0 && mode != 1) Refuse("key signature mode", mode, reader.Position());
  const int fifths = reader.ReadInt();
  if (fifths < -7 || fifths > 7) Refuse("key signature fifths", fifths, reader.Position());
  measure->KeySignature = KeySignature(static_cast<KeySignatureMode>(mode), fifths);
  const int beats = reader.ReadInt();
  if (beats < 1) Refuse("number of beats", beats, reader.Position());
  const int beat = reader.ReadInt();
  if (!IsPowerOfTwoUpTo256(beat)) Refuse("beat", beat, reader.Position());
  measure->TimeSignature = TimeSignature(beats, beat);
  measure->Bpm = ReadFiniteFloat(reader, "tempo");
  measure->HasRepeatStart = reader.ReadBool();
  measure->HasRepeatEnd = reader.ReadBool();
  measure->RepeatEndingNumber = reader.ReadInt();
  const int noteCount = reader.ReadCount("note", MIN_ENTRY);
  measure->Notes.reserve(static_cast<size_t>(noteCount));
  for (int n = 0; n < noteCount; ++n) {
    auto note = ReadNote(reader);
    // Chord notes are bare note records, so their minimum is 16 bytes and not the 20 of a main
    // entry.
    const int chordCount = reader.ReadCount("chord note", MIN_NOTE_RECORD);
    note->ChordNotes.reserve(static_cast<size_t>(chordCount));
    for (int c = 0; c < chordCount; ++c) note->ChordNotes.push_back(ReadNote(reader));
    measure->Notes.push_back(std::move(note));
  }
  return measure;
}

// Mirrors WriteNote field by field and leaves ChordNotes empty; ReadMeasure fills them for main
// notes.
NotePtr ScoreFile::ReadNote(ScoreFileReader& reader) {
  auto note = std::make_shared<Note>();
  const float value = ReadFiniteFloat(reader, "length");
  const int type = reader.ReadInt();
  if (type < 0 || type >= LENGTH_TYPE_COUNT) Refuse("length type", type, reader.Position());
  const bool dotted = reader.ReadBool();
  std::optional<TimeModification> ratio;
  if (reader.ReadBool()) {
    const int numerator = reader.ReadInt();
    const int denominator = reader.ReadInt();
    // Both numbers are read before either is checked, so the reported offset lies after the
    // denominator even when the numerator is refused.
    if (numerator < 1) Refuse("tuplet numerator", numerator, reader.Position());
    if (denominator < 1) Refuse("tuplet denominator", denominator, reader.Position());
    ratio = TimeModification(numerator, denominator);
  }
  note->Length = Length(value, static_cast<LengthType>(type), dotted, ratio);
  if (reader.ReadBool()) {
    const int octave = reader.ReadInt();
    const int step = reader.ReadInt();
    if (step < 0 || step > 6) Refuse("step", step, reader.Position());
    const int alter = reader.ReadInt();
    note->Pitch = Pitch(octave, step, alter);
  }
  // These five flags are single bytes of the same form. Swapping two of them on one side would
  // still load without an error, but with their meanings exchanged.
  note->IsRest = reader.ReadBool();
  note->IsEndOfTie = reader.ReadBool();
  note->IsStartOfTie = reader.ReadBool();
  note->IsEndOfSlur = reader.ReadBool();
  note->IsStartOfSlur = reader.ReadBool();
  return note;
}

}  // namespace melodeck
