/*
 * Checks how a measure's entries are grouped for notation: which notes share beams, level by
 * level, and which belong to one tuplet. Results are index ranges that include both ends and count
 * rests as entries. The table tests feed short note lists with a time signature and compare the
 * ranges found, and the last test covers the tolerance of the power-of-two check.
 */
#include <gtest/gtest.h>

#include "score/Measure.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using namespace score_test;

namespace {

const Pitch G4(4, 4, 0);

// Builds a note that is drawn as the plain figure but lasts the shortened time: a triplet eighth
// keeps type Eighth while its value is 0.5 * 2/3 = 1/3. The length 1 given to MakeNote is a
// throwaway, replaced at once.
NotePtr TupletNote(float plain, TupletType type) {
  TimeModification mod(type);
  NotePtr n = MakeNote(1, G4);
  n->Length = Length(plain * mod.Value, Length(plain).Type, false, mod);
  return n;
}

using Ranges = std::vector<IndexRange>;

TEST(BeamsTest, Examples) {
  struct Case {
    const char* name;
    int n, beat;
    std::vector<float> values;  // negative: a rest
    // The outer list holds the beam groups, the inner one their levels, with level 1 at index 0.
    // An empty optional would stand for a level that has no beam.
    std::vector<std::vector<std::optional<Ranges>>> groups;
  };
  // In "sixteenth eighth sixteenth" the first beam joins 0 to 2, but the eighth has no second one,
  // so level 2 falls apart into {0, 0} and {2, 2}, ranges of one note each. A rest ends a group,
  // and a note left alone makes none. In 6/8 three eighths go together, while in 3/8 they are
  // expected to stay separate.
  const Case cases[] = {
      {"eight eighths", 4, 4, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
       {{Ranges{{0, 1}}}, {Ranges{{2, 3}}}, {Ranges{{4, 5}}}, {Ranges{{6, 7}}}}},
      {"eighth and two sixteenths", 4, 4, {0.5f, 0.25f, 0.25f}, {{Ranges{{0, 2}}, Ranges{{1, 2}}}}},
      {"two sixteenths and an eighth", 4, 4, {0.25f, 0.25f, 0.5f}, {{Ranges{{0, 2}}, Ranges{{0, 1}}}}},
      {"sixteenth eighth sixteenth", 4, 4, {0.25f, 0.5f, 0.25f}, {{Ranges{{0, 2}}, Ranges{{0, 0}, {2, 2}}}}},
      {"lone eighth then quarter", 4, 4, {0.5f, 1}, {}},
      {"eighth rest eighth", 4, 4, {0.5f, -0.5f, 0.5f}, {}},
      {"six eighths in 6/8", 6, 8, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {{Ranges{{0, 2}}}, {Ranges{{3, 5}}}}},
      {"eighths in 3/8 stay apart", 3, 8, {0.5f, 0.5f, 0.5f}, {}},
      {"sixteenth then eighth rest", 2, 4, {0.25f, 0.25f, -0.5f}, {{Ranges{{0, 1}}, Ranges{{0, 1}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<NotePtr> notes;
    for (float v : c.values) notes.push_back(v < 0 ? MakeRest(-v) : MakeNote(v, G4));
    auto groups = Measure::CalculateBeams(notes, TimeSignature(c.n, c.beat));
    // Fatal, because the loop below uses the same index in both lists.
    ASSERT_EQ(groups.size(), c.groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      ASSERT_EQ(groups[g].Count(), static_cast<int>(c.groups[g].size())) << "group " << g;
      for (int level = 1; level <= groups[g].Count(); ++level) {
        EXPECT_EQ(groups[g][level], c.groups[g][static_cast<size_t>(level - 1)]) << "group " << g << " level " << level;
        EXPECT_EQ(groups[g].Contains(level), c.groups[g][static_cast<size_t>(level - 1)].has_value());
      }
      // Asking Contains for a level past the last gives false, whereas the indexer throws there.
      EXPECT_FALSE(groups[g].Contains(groups[g].Count() + 1));
    }
  }
}

TEST(BeamsTest, TripletEighthsFillABeat) {
  std::vector<NotePtr> notes;
  // Each note lasts a third, so 0 to 2 fill the first beat and 3 to 5 the second; the sums of
  // rounded thirds must still be seen as whole beats.
  for (int i = 0; i < 6; ++i) notes.push_back(TupletNote(0.5f, TupletType::Triplet));
  auto m = MakeMeasure(TimeSignature(2, 4), notes);
  auto groups = m->CalculateBeams();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0][1], (Ranges{{0, 2}}));
  EXPECT_EQ(groups[1][1], (Ranges{{3, 5}}));
}

TEST(BeamGroupTest, IndexerPadsLevels) {
  BeamGroup group;
  // Setting level 3 first fills up levels 1 and 2 as empty ones. Count is therefore 3 although
  // level 1 holds nothing, so Count alone doesn't tell which levels are drawn.
  group.Set(3, Ranges{{1, 2}});
  EXPECT_EQ(group.Count(), 3);
  EXPECT_FALSE(group.Contains(1));
  EXPECT_TRUE(group.Contains(3));
  EXPECT_THROW((void)group[4], std::out_of_range);
}

TEST(TupletsTest, Groups) {
  struct Case { const char* name; int n, beat; std::vector<NotePtr> notes; Ranges ranges; };
  auto t = [](TupletType type, float plain = 0.5f) { return TupletNote(plain, type); };
  // A group closes once it is complete: three triplet eighths make 3 * 1/3 = 1, and four duplets
  // in 6/8 give two pairs. It also closes early, before a plain note or a different ratio, so a
  // lone triplet ahead of quintuplets becomes {0, 0}. Leading rests count as entries, which is why
  // the last case starts at 1.
  const Case cases[] = {
      {"three triplet eighths then a quarter", 4, 4,
       {t(TupletType::Triplet), t(TupletType::Triplet), t(TupletType::Triplet), MakeNote(1, G4)}, {{0, 2}}},
      {"two triplet eighths then an eighth", 4, 4,
       {t(TupletType::Triplet), t(TupletType::Triplet), MakeNote(0.5f, G4)}, {{0, 1}}},
      {"six sextuplet sixteenths", 4, 4,
       {t(TupletType::Sextuplet, 0.25f), t(TupletType::Sextuplet, 0.25f), t(TupletType::Sextuplet, 0.25f),
        t(TupletType::Sextuplet, 0.25f), t(TupletType::Sextuplet, 0.25f), t(TupletType::Sextuplet, 0.25f)},
       {{0, 5}}},
      {"three triplet quarters", 4, 4,
       {t(TupletType::Triplet, 1), t(TupletType::Triplet, 1), t(TupletType::Triplet, 1)}, {{0, 2}}},
      {"four duplet eighths in 6/8", 6, 8,
       {t(TupletType::Duplet), t(TupletType::Duplet), t(TupletType::Duplet), t(TupletType::Duplet)}, {{0, 1}, {2, 3}}},
      {"four quadruplet eighths", 6, 8,
       {t(TupletType::Quadruplet), t(TupletType::Quadruplet), t(TupletType::Quadruplet), t(TupletType::Quadruplet)},
       {{0, 3}}},
      {"a ratio change closes the group", 4, 4,
       {t(TupletType::Triplet), t(TupletType::Quintuplet, 0.25f), t(TupletType::Quintuplet, 0.25f),
        t(TupletType::Quintuplet, 0.25f), t(TupletType::Quintuplet, 0.25f), t(TupletType::Quintuplet, 0.25f)},
       {{0, 0}, {1, 5}}},
      {"plain notes only", 4, 4, {MakeNote(2, G4), MakeNote(2, G4)}, {}},
      {"a rest inside the run", 4, 4, {MakeRest(1), t(TupletType::Triplet), t(TupletType::Triplet),
                                       t(TupletType::Triplet)}, {{1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeMeasure(TimeSignature(c.n, c.beat), c.notes)->CalculateTuplets(), c.ranges);
  }
}

TEST(TupletsTest, ApproximatePowersOfTwo) {
  // The tolerance is narrow: 0.999995 is off by 0.000005 and passes, 0.9999 is off by 0.0001 and
  // fails. Negative powers such as 1/256 count, while zero and negative numbers are refused rather
  // than run through a logarithm.
  EXPECT_TRUE(Measure::IsApproximatelyPowerOfTwo(1.0f / 256));
  EXPECT_TRUE(Measure::IsApproximatelyPowerOfTwo(4.000005f));
  EXPECT_TRUE(Measure::IsApproximatelyPowerOfTwo(0.999995f));
  EXPECT_FALSE(Measure::IsApproximatelyPowerOfTwo(0.9999f));
  EXPECT_FALSE(Measure::IsApproximatelyPowerOfTwo(1.5f));
  EXPECT_FALSE(Measure::IsApproximatelyPowerOfTwo(0));
  EXPECT_FALSE(Measure::IsApproximatelyPowerOfTwo(-2));
  EXPECT_FALSE(Measure::IsApproximatelyPowerOfTwo(1e30f));
}

}  // namespace
