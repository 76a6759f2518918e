#pragma once

#include <gtest/gtest.h>

#include "score/Measure.h"

namespace melodeck {
class Staff;
class Score;
}  // namespace melodeck

// The invariants every score operation keeps; every model test checks its results with these.
namespace score_test {

// Filled to its time signature within Eps, entries well formed, chords ordered highest first,
// rests without pitch or tie.
::testing::AssertionResult MeasureIsValid(const melodeck::Measure& measure);
// Every measure valid, and every tie start meets an end of the same pitch in the next entry that
// sounds that pitch (and back); entries without the pitch in between are passed over.
::testing::AssertionResult StaffIsValid(const melodeck::Staff& staff);
// Every staff valid, equal measure counts across staves, AllStaves matching the parts, and recorded
// change indexes inside the staff.
::testing::AssertionResult ScoreIsValid(const melodeck::Score& score);

}  // namespace score_test
