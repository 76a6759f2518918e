/*
 * Runs ten thousand random edits on one score and checks it after each. A copy taken before the
 * edit is compared with the result: the score must still be valid, its staves must agree on
 * repeats and time signatures, and each staff's change records must account for every measure that
 * differs. Validity is asserted first, because the later checks walk the staves measure by
 * measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "score/Score.h"
#include "score/ScoreException.h"
#include "score/changes/NoteTooShortException.h"
#include "score/support/ScoreBuilders.h"
#include "score/support/RandomScoreEditor.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

// Every measure whose content differs from before the edit is named by the edit's records: with no
// measure added or deleted, index by index; otherwise the unrecorded measures must be the old ones,
// in order, with only deleted or changed measures left out.
::testing::AssertionResult ChangesCoverEdit(const Staff& before, Staff& after) {
  const std::vector<MeasureChange> changes = after.Changes().CalculateMeasureChanges();
  int added = 0, deleted = 0, changed = 0;
  std::vector<bool> recorded(after.Measures.size(), false);
  for (const MeasureChange& change : changes) {
    if (change.ChangeType == MeasureChangeType::Delete) {
      // A deleted measure has no place in the new list, so its index must not mark a surviving
      // measure as recorded.
      ++deleted;
      continue;
    }
    if (change.ChangeType == MeasureChangeType::Add) ++added;
    if (change.ChangeType == MeasureChangeType::Change) ++changed;
    if (change.MeasureIndex >= 0 && change.MeasureIndex < static_cast<int>(recorded.size())) {
      recorded[static_cast<size_t>(change.MeasureIndex)] = true;
    }
  }
  const int oldCount = static_cast<int>(before.Measures.size());
  const int newCount = static_cast<int>(after.Measures.size());
  // The records must balance the counts: 10 measures with 2 added and 1 deleted have to end as 11.
  if (newCount != oldCount + added - deleted) {
    return ::testing::AssertionFailure() << oldCount << " measures became " << newCount << " with " << added
                                         << " added and " << deleted << " deleted";
  }
  if (added == 0 && deleted == 0) {
    for (int i = 0; i < newCount; ++i) {
      if (!recorded[static_cast<size_t>(i)] && !(*after.Measures[static_cast<size_t>(i)] == *before.Measures[static_cast<size_t>(i)])) {
        return ::testing::AssertionFailure() << "measure " << i << " changed without a record";
      }
    }
    return ::testing::AssertionSuccess();
  }
  int o = 0, skipped = 0;
  for (int i = 0; i < newCount; ++i) {
    if (recorded[static_cast<size_t>(i)]) continue;
    // The old position only moves forward, so a reordered measure finds no match. From A B C to A
    // C with one delete: A matches, B is skipped, C matches, and one skip is covered by one
    // delete.
    while (o < oldCount && !(*before.Measures[static_cast<size_t>(o)] == *after.Measures[static_cast<size_t>(i)])) {
      ++o;
      ++skipped;
    }
    if (o >= oldCount) return ::testing::AssertionFailure() << "unrecorded measure " << i << " is no old measure";
    ++o;
  }
  skipped += oldCount - o;
  // A changed measure's old content may be gone as well, so change records excuse a skipped old
  // measure just as deletions do.
  if (skipped > deleted + changed) {
    return ::testing::AssertionFailure() << skipped << " old measures gone with " << deleted << " deleted and "
                                         << changed << " changed";
  }
  return ::testing::AssertionSuccess();
}

// Repeat signs, endings and time signatures are the same on every staff.
::testing::AssertionResult StavesAligned(const Score& score) {
  // The first staff is the yardstick and is indexed by the other staves' measure numbers, so there
  // must be at least one staff and none longer than the first.
  const Staff& first = *score.AllStaves.front();
  for (const StaffPtr& staff : score.AllStaves) {
    for (size_t i = 0; i < staff->Measures.size(); ++i) {
      const Measure& a = *first.Measures[i];
      const Measure& b = *staff->Measures[i];
      if (a.HasRepeatStart != b.HasRepeatStart || a.HasRepeatEnd != b.HasRepeatEnd ||
          a.RepeatEndingNumber != b.RepeatEndingNumber || !(a.TimeSignature == b.TimeSignature)) {
        return ::testing::AssertionFailure() << "measure " << i << " differs between staves";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(RandomEditTest, TenThousandEditsKeepTheScoreValidAndRecorded) {
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  // The fixed seed makes a run repeatable, so the step number in a failure message leads back to
  // the same edit.
  RandomEditor editor(20261226u);
  for (int step = 0; step < 10000; ++step) {
    const Score before(*editor.score);
    try {
      editor.Step();
    } catch (const ScoreException& e) {
      ADD_FAILURE() << "step " << step << " op " << editor.lastOperation << ": " << e.what();
      // After a refused edit the state of the score is uncertain, so later steps would prove
      // nothing.
      return;
    }
    const Score& after = *editor.score;
    ASSERT_TRUE(ScoreIsValid(after)) << "step " << step << " op " << editor.lastOperation;
    ASSERT_TRUE(StavesAligned(after)) << "step " << step << " op " << editor.lastOperation;
    for (size_t s = 0; s < after.AllStaves.size(); ++s) {
      ASSERT_TRUE(ChangesCoverEdit(*before.AllStaves[s], *after.AllStaves[s]))
          << "step " << step << " op " << editor.lastOperation << " staff " << s;
    }
    // Keep the score at a workable size.
    if (after.AllStaves.front()->Measures.size() > 24) {
      // Trimming comes after the checks and before the next copy is taken, so it is not itself
      // checked. At least 25 measures are present here, so 17 or more remain.
      editor.score->ClearChanges();
      editor.score->DeleteMeasures({0, 1, 2, 3, 4, 5, 6, 7});
    }
  }
}

}  // namespace
