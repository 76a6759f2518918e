/*
 * Pins down how the small index and range values of a score compare, hash and print. Ordering
 * looks at the first two numbers of a note index, while equality and hashing also see the third,
 * so the two relations must not be swapped for one another.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "score/GlobalNoteIndex.h"
#include "score/IndexRange.h"
#include "score/NoteIndex.h"
#include "score/NoteRange.h"
#include "score/StaffIndex.h"

using namespace melodeck;

namespace {

TEST(NoteIndexTest, OrderIdentityAndText) {
  NoteIndex a(2, 3, 0), b(2, 3, 1);
  EXPECT_FALSE(a.ComesBefore(b));
  // Neither comes first although they differ, so "not before" does not imply "equal or after".
  EXPECT_FALSE(b.ComesBefore(a));
  EXPECT_TRUE(a.IsSameBaseNote(b));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(NoteIndex(1, 9, -1).ComesBefore(NoteIndex(2, 0, -1)));
  EXPECT_TRUE(NoteIndex(2, 0, 5).ComesBefore(NoteIndex(2, 1, -1)));
  // A third number of -1 means none and is left out of the text.
  EXPECT_EQ(NoteIndex(0, 0, -1).ToString(), "0, 0");
  EXPECT_EQ(NoteIndex(0, 0, 2).ToString(), "0, 0, 2");
  std::unordered_set<NoteIndex> set{a, b, a};
  EXPECT_EQ(set.size(), 2u);

  GlobalNoteIndex g(1, 0, 4, -1);
  EXPECT_EQ(g.ToString(), "1, 0, 4");
  EXPECT_EQ(GlobalNoteIndex(1, NoteIndex(0, 4, 2)).ToString(), "1, 0, 4, 2");
  EXPECT_EQ(g.NoteIndexStruct(), NoteIndex(0, 4, -1));
  EXPECT_TRUE(g.IsSameBaseNote(GlobalNoteIndex(1, 0, 4, 3)));
  EXPECT_FALSE(g.IsSameBaseNote(GlobalNoteIndex(2, 0, 4, -1)));
  EXPECT_EQ(StaffIndex(1, 2).ToString(), "1, 2");
  EXPECT_EQ(NoteRange(3, NoteIndex(0, 1, -1), NoteIndex(2, 0, 1)).ToString(), "[0, 1 to 2, 0, 1] in staff 3");
  EXPECT_EQ(IndexRange(2, 4).ToString(), "[2,4]");
  // Both ends belong to the range: 4 - 2 + 1 = 3.
  EXPECT_EQ(IndexRange(2, 4).Length(), 3);
}

TEST(NoteIndexTest, IterateMeasureIndexesSkipsRepeats) {
  std::vector<NoteIndex> indexes{{3, 0, -1}, {3, 1, -1}, {4, 0, -1}, {3, 2, -1}};
  // Only neighbouring repeats are merged, so 3, 3, 4, 3 becomes 3, 4, 3. Unsorted input can
  // therefore name a measure twice.
  EXPECT_EQ(NoteIndex::IterateMeasureIndexes(indexes), (std::vector<int>{3, 4, 3}));
  EXPECT_TRUE(NoteIndex::IterateMeasureIndexes({}).empty());
}

}  // namespace
