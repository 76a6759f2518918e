/*
 * Exercises the log that gathers measure edits, and the exception raised for notes that are too
 * short. The log tests add entries in mixed order and then ask for the calculated changes, so
 * sorting, dropping of repeats and blocking are all seen through that one result. The older index
 * lists sit beside the entries in the same object; they follow their own rules but are emptied by
 * the same Clear. The exception test takes its wording from a text lookup that is filled for part
 * of the test and then withdrawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "score/changes/MeasuresChanges.h"
#include "score/changes/NoteTooShortException.h"
#include "score/support/ScopedModelText.h"
#include "support/LogCapture.h"

using namespace melodeck;

namespace {

using Changes = std::vector<MeasureChange>;

TEST(MeasuresChangesTest, DeletesRepeatOtherTypesDoNot) {
  MeasuresChanges log;
  EXPECT_FALSE(log.HasChanges());
  log.AddMeasureChange(2, MeasureChangeType::Change);
  log.AddMeasureChange(2, MeasureChangeType::Change);
  // Index 2 can be deleted twice because the measures behind it move down after the first
  // deletion, so both entries carry meaning. Repeated Change entries add nothing and are merged.
  log.AddMeasureChange(2, MeasureChangeType::Delete);
  log.AddMeasureChange(2, MeasureChangeType::Delete);
  log.AddMeasureChange(2, MeasureChangeType::Add);
  EXPECT_TRUE(log.HasChanges());
  // Five calls leave four entries. On the same index the order is Delete, Add, Change, whatever
  // the order of the calls.
  EXPECT_EQ(log.CalculateMeasureChanges(),
            (Changes{{2, MeasureChangeType::Delete}, {2, MeasureChangeType::Delete}, {2, MeasureChangeType::Add},
                     {2, MeasureChangeType::Change}}));
}

TEST(MeasuresChangesTest, SortedOnDemand) {
  MeasuresChanges log;
  log.AddMeasureChange(7, MeasureChangeType::Change);
  log.AddMeasureChange(3, MeasureChangeType::Add);
  log.AddMeasureChange(3, MeasureChangeType::Delete);
  EXPECT_EQ(log.CalculateMeasureChanges(),
            (Changes{{3, MeasureChangeType::Delete}, {3, MeasureChangeType::Add}, {7, MeasureChangeType::Change}}));
  // One index per entry, not per measure: 3 appears twice because it has both a Delete and an Add.
  EXPECT_EQ(log.CalculateChangedMeasureIndexes(), (std::vector<int>{3, 3, 7}));
  // The log itself is handed out.
  EXPECT_EQ(&log.CalculateMeasureChanges(), &log.CalculateMeasureChanges());
}

TEST(MeasuresChangesTest, BlockingUntilClear) {
  MeasuresChanges log;
  // From here on, an index that already has an Add takes no further types. The Change on 5 is
  // dropped, while 6 has no Add and keeps its Change.
  log.BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
  log.AddMeasureChange(5, MeasureChangeType::Add);
  log.AddMeasureChange(5, MeasureChangeType::Change);
  log.AddMeasureChange(6, MeasureChangeType::Change);
  EXPECT_EQ(log.CalculateMeasureChanges(), (Changes{{5, MeasureChangeType::Add}, {6, MeasureChangeType::Change}}));
  log.AddLegacyMeasureIndex(4);
  log.AddLegacyNoteIndex(NoteIndex(1, 2, -1));
  // Clear also lifts the block, so the same two calls for index 5 now yield two entries instead of
  // one.
  log.Clear();
  EXPECT_TRUE(log.LegacyChangedMeasureIndexes.empty());
  EXPECT_TRUE(log.LegacyChangedNoteIndexes.empty());
  log.AddMeasureChange(5, MeasureChangeType::Add);
  log.AddMeasureChange(5, MeasureChangeType::Change);
  EXPECT_EQ(log.CalculateMeasureChanges(), (Changes{{5, MeasureChangeType::Add}, {5, MeasureChangeType::Change}}));
}

TEST(MeasuresChangesTest, ModifyAndRemove) {
  MeasuresChanges log;
  log.AddMeasureChange(4, MeasureChangeType::Change);
  log.AddMeasureChange(1, MeasureChangeType::Delete);
  EXPECT_FALSE(log.ModifyMeasureChange({9, MeasureChangeType::Change}, 3, MeasureChangeType::Change));
  // Delete entries cannot be modified even when they exist; {1, Delete} is still there in the list
  // checked below.
  EXPECT_FALSE(log.ModifyMeasureChange({1, MeasureChangeType::Delete}, 0, MeasureChangeType::Delete));
  // The entry moves from 4 to 0, so it must also change its place and come before the one on index
  // 1.
  EXPECT_TRUE(log.ModifyMeasureChange({4, MeasureChangeType::Change}, 0, MeasureChangeType::Change));
  EXPECT_EQ(log.CalculateMeasureChanges(), (Changes{{0, MeasureChangeType::Change}, {1, MeasureChangeType::Delete}}));
  // The set follows: the old entry can be added again, the new one not.
  log.AddMeasureChange(0, MeasureChangeType::Change);
  log.AddMeasureChange(4, MeasureChangeType::Change);
  EXPECT_EQ(log.CalculateChangedMeasureIndexes(), (std::vector<int>{0, 1, 4}));
  EXPECT_TRUE(log.RemoveMeasureChange({4, MeasureChangeType::Change}));
  EXPECT_FALSE(log.RemoveMeasureChange({4, MeasureChangeType::Change}));
  // Removal refuses Delete entries too, which leaves index 1 in the final list.
  EXPECT_FALSE(log.RemoveMeasureChange({1, MeasureChangeType::Delete}));
  EXPECT_EQ(log.CalculateChangedMeasureIndexes(), (std::vector<int>{0, 1}));
}

TEST(MeasuresChangesTest, LegacyIndexesKeepOrderUntilSorted) {
  MeasuresChanges log;
  // Unlike the typed entries, these plain indexes are neither merged nor sorted on their own; both
  // 5s survive the sort as well.
  for (int m : {5, 2, 5, 1}) log.AddLegacyMeasureIndex(m);
  EXPECT_EQ(log.LegacyChangedMeasureIndexes, (std::vector<int>{5, 2, 5, 1}));
  log.SortLegacyMeasureIndexes();
  EXPECT_EQ(log.LegacyChangedMeasureIndexes, (std::vector<int>{1, 2, 5, 5}));
  EXPECT_EQ(MeasureChange(3, MeasureChangeType::ChangePitchOnly).ToString(), "[3, ChangePitchOnly]");
}

TEST(NoteTooShortExceptionTest, TranslatedText) {
  // Held by pointer so that the texts can be withdrawn in the middle of the test, before the
  // fallback is checked.
  auto texts = std::make_unique<score_test::ScopedModelText>(std::initializer_list<std::pair<const std::string, std::string>>{
      {"msg-note-too-short", "The note would be {0} long."},
      {"msg-note-too-short-with-approximately", "The note would be about {0} long."}});
  NoteTooShortException exact(0.035714287f, false);
  // Default stream precision would round this to 0.0357143, so the message needs more digits than
  // that.
  EXPECT_NE(exact.exceptionString.find("0.035714287"), std::string::npos) << exact.exceptionString;
  EXPECT_EQ(exact.exceptionString.find("{0}"), std::string::npos);
  NoteTooShortException approximate(0.02f, true);
  EXPECT_NE(approximate.exceptionString, exact.exceptionString);
  EXPECT_NE(approximate.exceptionString.find("0.02"), std::string::npos);
  EXPECT_STREQ(approximate.what(), approximate.exceptionString.c_str());
  EXPECT_EQ(approximate.ToString().substr(0, approximate.exceptionString.size() + 1), approximate.exceptionString + "\n");
  texts.reset();
  // Has to exist before the next exception is built, since the missing text is logged while its
  // message is made. The constructor then falls back to a placeholder with the id.
  testing_support::LogCapture logs;
  EXPECT_EQ(NoteTooShortException(1, false).exceptionString, "[undefined (id: msg-note-too-short)]");
  EXPECT_TRUE(logs.Contains("[undefined (id: msg-note-too-short)]"));
}

}  // namespace
