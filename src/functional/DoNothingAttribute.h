#pragma once

namespace melodeck {

// A tag without members or effect.
struct DoNothingAttribute {};

}  // namespace melodeck
