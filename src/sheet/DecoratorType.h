#pragma once

#include <string>

namespace melodeck {

// What a note decorator is: an accidental, the augmentation dot, a tie or a slur.
enum class DecoratorType : int { Sharp = 0, Flat = 1, Natural = 2, Dot = 3, Tie = 4, Slur = 5 };

[[nodiscard]] std::string EnumName(DecoratorType type);

}  // namespace melodeck
