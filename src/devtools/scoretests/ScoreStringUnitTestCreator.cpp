/*
 * Builds test source text by appending to one string that is passed through all the helpers.
 * CreateUnitTestText writes the method header, then the nested parts, staves, measures and notes,
 * then the selected positions, then the closing brace. Since each helper appends at the end, the
 * order of the calls is the order of the text. CreateUnitTestFromScore adds the file and the log
 * entry around it.
 */
#include "devtools/scoretests/ScoreStringUnitTestCreator.h"

#include "devtools/scoretests/LocalTimeStamp.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"
#include "score/ModelText.h"
#include "score/Score.h"
#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"

namespace melodeck {

namespace {

void Line(std::string& sb, int depth, std::string_view text) {
  sb += ScoreStringUnitTestCreator::CreateTabs(depth);
  sb += text;
  sb += '\n';
}

// "UT.GetNote(<length>f," with the length in quarter notes.
void NoteStart(std::string& sb, const Note& note) {
  sb += "UT.GetNote(";
  sb += ModelText::Float(note.Length.Value);
  sb += "f,";
}

// Writes a note in one of three forms. A rest ends at once, without pitch or ties; a chord lists
// its members one tab deeper and then closes its list; a single note goes on with its contents on
// the same line.
void NoteLine(std::string& sb, int depth, const Note& note) {
  sb += ScoreStringUnitTestCreator::CreateTabs(depth);
  NoteStart(sb, note);
  if (note.IsRest) {
    sb += " isRest: true),\n";
  } else if (note.IsChord()) {
    sb += " chordNotes: new List<Note> {\n";
    for (const NotePtr& chordNote : note.ChordNotes) {
      sb += ScoreStringUnitTestCreator::CreateTabs(depth + 1);
      NoteStart(sb, *chordNote);
      ScoreStringUnitTestCreator::CreateNoteContentsString(sb, *chordNote);
    }
    Line(sb, depth, "}),");
  } else {
    ScoreStringUnitTestCreator::CreateNoteContentsString(sb, note);
  }
}

}  // namespace

// A negative count gives no tabs; cast directly to size_t it would ask for an enormous string.
std::string ScoreStringUnitTestCreator::CreateTabs(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, '\t'); }

void ScoreStringUnitTestCreator::CreateNoteContentsString(std::string& sb, const Note& note) {
  // A note without a pitch is written with the default Pitch, so the text keeps the same shape.
  const Pitch pitch = note.Pitch.value_or(Pitch());
  sb += " pitch: new Pitch(octave: " + std::to_string(pitch.Octave) + ", step: " + std::to_string(pitch.Step) +
        ", alter: " + std::to_string(pitch.Alter) + ")";
  // The tie arguments appear only when set, and a note in the middle of a tie chain gets both.
  if (note.IsEndOfTie) sb += ", isEndOfTie: true";
  if (note.IsStartOfTie) sb += ", isStartOfTie: true";
  // Closes the call that NoteStart opened, so this must follow NoteStart on the same line.
  sb += "),\n";
}

// The depth grows by one for each nested level, from 2 for the parts to 8 for the notes, and each
// closing line repeats the depth of its opening line.
void ScoreStringUnitTestCreator::CreateMeasureStrings(std::string& sb, const Score& score) {
  Line(sb, 2, "score.Parts = new List<Part> {");
  for (const PartPtr& part : score.Parts) {
    Line(sb, 3, "new Part {");
    Line(sb, 4, "Staves = new List<Staff> {");
    for (const StaffPtr& staff : part->Staves) {
      Line(sb, 5, "new Staff {");
      Line(sb, 6, "Measures = new List<Measure> {");
      for (const MeasurePtr& measure : staff->Measures) {
        // Every measure is written in 4/4 at 60, whatever its own signature and tempo.
        Line(sb, 7, "UT.GetMeasure(new TimeSignature(4,4), 60, new List<Note> {");
        for (const NotePtr& note : measure->Notes) NoteLine(sb, 8, *note);
        Line(sb, 7, "}),");
      }
      Line(sb, 6, "}");
      Line(sb, 5, "},");
    }
    Line(sb, 4, "}");
    Line(sb, 3, "},");
  }
  Line(sb, 2, "};");
}

void ScoreStringUnitTestCreator::CreateSelectedNoteIndexesString(std::string& sb, const ScoreSelections& selections) {
  // Groups the selected positions into one list per staff, with each chord member as a position of
  // its own.
  const auto perStaff =
      ScoreSelectionsExtensions::ToListOfLists(selections.IterateSelectedNoteIndexesIncludingNotesInChords());
  sb += "\n\t\tvar noteIndexes = new List<List<NoteIndex>> {\n";
  for (const std::vector<NoteIndex>& staff : perStaff) {
    sb += "\n\t\t\tnew List<NoteIndex> {\n";
    for (const NoteIndex& index : staff) {
      sb += "\t\t\t\tnew NoteIndex(" + std::to_string(index.MeasureIndex) + ", " + std::to_string(index.NoteIndexInMeasure);
      // -1 marks a note outside a chord and is left out: (0, 2, -1) is written as NoteIndex(0, 2),
      // while (0, 2, 1) keeps all three numbers.
      if (index.IndexInChord != -1) sb += ", " + std::to_string(index.IndexInChord);
      sb += "),\n";
    }
    sb += "\t\t\t},\n";
  }
  sb += "\t\t};\n\n";
}

std::string ScoreStringUnitTestCreator::CreateUnitTestText(const Score& score, const ScoreSelections& selections) {
  std::string sb =
      "\t[Test]\n\tpublic void _METHOD_NAME_()\n\t{\n\t\tScore expectedScore = Score.GetInitializedScore();\n";
  CreateMeasureStrings(sb, score);
  CreateSelectedNoteIndexesString(sb, selections);
  sb += "\t}\n";
  return sb;
}

std::filesystem::path ScoreStringUnitTestCreator::CreateUnitTestFromScore(const Score& score,
                                                                          const ScoreSelections& selections) {
  // The text is complete before the folder or file is touched, so a failure while building it
  // leaves nothing on disk.
  const std::string text = CreateUnitTestText(score, selections);
  const std::filesystem::path path = std::filesystem::path(kFolder) / ("_TEST_(" + LocalTimeStamp() + ").txt");
  engine::FileSystem::CreateDirectories(kFolder);
  engine::FileSystem::WriteAllTextAtomic(path, text);
  engine::Debug::Log(text);
  return path;
}

}  // namespace melodeck
