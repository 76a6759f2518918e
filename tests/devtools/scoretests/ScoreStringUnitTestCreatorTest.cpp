/*
 * Checks, character by character, the source text of a unit test that is generated from a score
 * and its selected notes. The expected texts are built from shared opening and closing pieces with
 * the note lines between them. The measure part and the selection part are also checked alone, by
 * having them written into a string. The full path writes the text to a file below the current
 * folder and logs it, and the last test fixes that order: a failed write leaves nothing in the
 * log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CurrentFolder.h"
#include "devtools/scoretests/ScoreStringUnitTestCreator.h"
#include "score/Score.h"
#include "score/support/ScoreBuilders.h"
#include "sheet/selections/ScoreSelections.h"
#include "engine/io/IOException.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/LogCapture.h"

using namespace melodeck;
using score_test::MakeChord;
using score_test::MakeMeasure;
using score_test::MakeNote;
using score_test::MakeRest;

namespace {

// Replaces the measures of the first staff, so the expected text depends on the given ones alone.
// The staff object itself stays the same, so the list of staves needs no refresh.
ScorePtr OneStaffScore(std::vector<MeasurePtr> measures) {
  ScorePtr score = Score::GetInitializedScore();
  score->AllStaves[0]->Measures = std::move(measures);
  return score;
}

std::string MeasureBlock(const Score& score) {
  std::string text;
  ScoreStringUnitTestCreator::CreateMeasureStrings(text, score);
  return text;
}

// The tabs are part of the comparison. Each level adds one, from two at score.Parts to six at
// Measures; a measure then has seven, a note eight and a chord member nine.
const std::string kPartsOpen =
    "\t\tscore.Parts = new List<Part> {\n"
    "\t\t\tnew Part {\n"
    "\t\t\t\tStaves = new List<Staff> {\n"
    "\t\t\t\t\tnew Staff {\n"
    "\t\t\t\t\t\tMeasures = new List<Measure> {\n";
// Closes the levels from six tabs back to two. Together with the opening piece it fits a score of
// one part with one staff.
const std::string kPartsClose =
    "\t\t\t\t\t\t}\n"
    "\t\t\t\t\t},\n"
    "\t\t\t\t}\n"
    "\t\t\t},\n"
    "\t\t};\n";
const std::string kMeasureOpen = "\t\t\t\t\t\t\tUT.GetMeasure(new TimeSignature(4,4), 60, new List<Note> {\n";
const std::string kMeasureClose = "\t\t\t\t\t\t\t}),\n";

}  // namespace

TEST(ScoreStringUnitTestCreatorTest, OneRestScoreGivesTheWholeTemplate) {
  TemporaryCurrentFolder folder;
  testing_support::LogCapture log;
  ScorePtr score = OneStaffScore({MakeMeasure(TimeSignature(4, 4), {MakeRest(4)})});
  ScoreSelections selections(*score);
  const std::filesystem::path path = ScoreStringUnitTestCreator::CreateUnitTestFromScore(*score, selections);

  // Nothing is selected, yet the staff still gets its own empty inner list, so positions in the
  // outer list keep matching the staves.
  const std::string expected =
      "\t[Test]\n"
      "\tpublic void _METHOD_NAME_()\n"
      "\t{\n"
      "\t\tScore expectedScore = Score.GetInitializedScore();\n" +
      kPartsOpen + kMeasureOpen + "\t\t\t\t\t\t\t\tUT.GetNote(4f, isRest: true),\n" + kMeasureClose + kPartsClose +
      "\n\t\tvar noteIndexes = new List<List<NoteIndex>> {\n"
      "\n\t\t\tnew List<NoteIndex> {\n"
      "\t\t\t},\n"
      "\t\t};\n\n"
      "\t}\n";
  // The returned path is relative to the current folder, so it is joined to the temporary folder
  // before the file is read. Only the fixed start and the extension of the name are compared.
  EXPECT_EQ(path.parent_path(), "TestCreator");
  EXPECT_EQ(path.filename().string().rfind("_TEST_(", 0), 0u);
  EXPECT_EQ(path.extension(), ".txt");
  std::ifstream in(folder.path() / path);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), expected);
  // The log must carry the whole text in one entry's message, the same as the file.
  EXPECT_TRUE(log.Contains(expected));
}

TEST(ScoreStringUnitTestCreatorTest, ChordNotesNestOneLevelDeeperAndTieEndComesBeforeTieStart) {
  // One note carries both tie flags, which shows the order in which they are written: the end
  // first, then the start.
  NotePtr tied = MakeNote(1, Pitch(4, 2, 1));
  tied->IsStartOfTie = true;
  tied->IsEndOfTie = true;
  // The length is given once for the chord, but the text repeats 0.5f on the chord line and on
  // each member. The tie flag is set on the second member, so it must show up on that inner line
  // and not on the chord.
  NotePtr chord = MakeChord(0.5f, {Pitch(4, 4, 0), Pitch(4, 0, -1)});
  chord->ChordNotes[1]->IsStartOfTie = true;
  // The lengths fill the measure exactly: 0.5 + 0.5 + 1 + 1.5 + 0.5 = 4.
  ScorePtr score = OneStaffScore(
      {MakeMeasure(TimeSignature(4, 4), {chord, MakeNote(0.5f, Pitch(3, 6, 0)), tied, MakeRest(1.5f), MakeRest(0.5f)})});

  // Tie flags that are false are left out, while an alter of 0 is written. A length without a
  // fraction loses its decimal point, so 1 becomes 1f and 1.5 stays 1.5f.
  const std::string expected = kPartsOpen + kMeasureOpen +
                               "\t\t\t\t\t\t\t\tUT.GetNote(0.5f, chordNotes: new List<Note> {\n"
                               "\t\t\t\t\t\t\t\t\tUT.GetNote(0.5f, pitch: new Pitch(octave: 4, step: 4, alter: 0)),\n"
                               "\t\t\t\t\t\t\t\t\tUT.GetNote(0.5f, pitch: new Pitch(octave: 4, step: 0, alter: -1), "
                               "isStartOfTie: true),\n"
                               "\t\t\t\t\t\t\t\t}),\n"
                               "\t\t\t\t\t\t\t\tUT.GetNote(0.5f, pitch: new Pitch(octave: 3, step: 6, alter: 0)),\n"
                               "\t\t\t\t\t\t\t\tUT.GetNote(1f, pitch: new Pitch(octave: 4, step: 2, alter: 1), "
                               "isEndOfTie: true, isStartOfTie: true),\n"
                               "\t\t\t\t\t\t\t\tUT.GetNote(1.5f, isRest: true),\n"
                               "\t\t\t\t\t\t\t\tUT.GetNote(0.5f, isRest: true),\n" +
                               kMeasureClose + kPartsClose;
  EXPECT_EQ(MeasureBlock(*score), expected);
}

// The two measures differ in time signature, and the first is set to tempo 90, yet both must give
// the same opening line. The notes keep their real lengths, so the rest of 3 is written as 3f
// inside a measure declared as 4/4.
TEST(ScoreStringUnitTestCreatorTest, EveryMeasureIsWrittenInFourFourAtSixty) {
  MeasurePtr waltz = MakeMeasure(TimeSignature(3, 4), {MakeRest(3)});
  waltz->Bpm = 90;
  ScorePtr score = OneStaffScore({waltz, MakeMeasure(TimeSignature(6, 8), {MakeRest(3)})});
  const std::string rest = "\t\t\t\t\t\t\t\tUT.GetNote(3f, isRest: true),\n";
  EXPECT_EQ(MeasureBlock(*score), kPartsOpen + kMeasureOpen + rest + kMeasureClose + kMeasureOpen + rest +
                                      kMeasureClose + kPartsClose);
}

TEST(ScoreStringUnitTestCreatorTest, SelectionsListEachStaffWithChordMembersAsThreeNumbers) {
  ScorePtr score = Score::GetInitializedScore();
  score->Parts[0]->Staves.push_back(std::make_shared<Staff>());
  // AllStaves is a list of its own. It has to be rebuilt after a staff is added to the part, or
  // the loop below would not give the new staff its measures.
  score->UpdateAllStavesList();
  for (const StaffPtr& staff : score->AllStaves) {
    staff->Measures = {MakeMeasure(TimeSignature(4, 4), {MakeChord(2, {Pitch(4, 4, 0), Pitch(4, 0, 0)}), MakeRest(2)}),
                       MakeMeasure(TimeSignature(4, 4), {MakeNote(4, Pitch(4, 1, 0))})};
  }
  ScoreSelections selections(*score);
  // A NoteIndex holds the measure, the entry in it and the chord member. A member of -1 stands for
  // the entry as a whole and is left out of the text: (0, 1, -1) is written as two numbers and (0,
  // 0, 1) as three. The second staff stays unselected and must still appear as an empty list.
  selections.StaffAt(0).SelectNote(*score->AllStaves[0], NoteIndex(0, 0, 1));
  selections.StaffAt(0).SelectNote(*score->AllStaves[0], NoteIndex(0, 1, -1));
  selections.StaffAt(0).SelectNote(*score->AllStaves[0], NoteIndex(1, 0, -1));

  std::string text;
  ScoreStringUnitTestCreator::CreateSelectedNoteIndexesString(text, selections);
  EXPECT_EQ(text,
            "\n\t\tvar noteIndexes = new List<List<NoteIndex>> {\n"
            "\n\t\t\tnew List<NoteIndex> {\n"
            "\t\t\t\tnew NoteIndex(0, 0, 1),\n"
            "\t\t\t\tnew NoteIndex(0, 1),\n"
            "\t\t\t\tnew NoteIndex(1, 0),\n"
            "\t\t\t},\n"
            "\n\t\t\tnew List<NoteIndex> {\n"
            "\t\t\t},\n"
            "\t\t};\n\n");
}

TEST(ScoreStringUnitTestCreatorTest, AFailedWriteThrowsAndLogsNothing) {
  TemporaryCurrentFolder folder;
  testing_support::FaultInjectingFileLayer faults;
  // The fault has to be set before the call, and the first write step is the one that fails.
  faults.FailNth(testing_support::FaultInjectingFileLayer::Step::Write, 1);
  testing_support::LogCapture log;
  ScorePtr score = OneStaffScore({MakeMeasure(TimeSignature(4, 4), {MakeRest(4)})});
  ScoreSelections selections(*score);
  EXPECT_THROW((void)ScoreStringUnitTestCreator::CreateUnitTestFromScore(*score, selections), engine::IOException);
  // The placeholder method name is in every generated text, so its absence shows that the text was
  // not logged before the write failed.
  EXPECT_FALSE(log.Contains("_METHOD_NAME_"));
  // is_empty throws for a path that does not exist, so this also needs the folder to have been
  // made before the write. An empty folder means that no partial file was left behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "TestCreator"));
}
