#pragma once

#include <string>

namespace melodeck {

// The bar lines of a drawn measure.
enum class MeasureBarType : int { Simple = 0, RepeatStart = 1, RepeatEnd = 2, ScoreEnd = 3 };

[[nodiscard]] std::string EnumName(MeasureBarType type);

}  // namespace melodeck
