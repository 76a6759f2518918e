/*
 * Turns three sheet enums into their enumerator names through overloads of one function, so
 * callers pick the table by argument type.
 */
#include "sheet/DecoratorType.h"
#include "sheet/MeasureBarType.h"
#include "sheet/SheetSkinType.h"

namespace melodeck {

std::string EnumName(SheetSkinType type) {
  switch (type) {
    case SheetSkinType::Large: return "Large";
    case SheetSkinType::Medium: return "Medium";
    case SheetSkinType::Small: return "Small";
  }
  // Reached only by a value without a case, such as one cast from an integer; it yields the
  // decimal number. The switch has no default, which lets compilers warn about an unhandled
  // enumerator.
  return std::to_string(static_cast<int>(type));
}

std::string EnumName(DecoratorType type) {
  switch (type) {
    case DecoratorType::Sharp: return "Sharp";
    case DecoratorType::Flat: return "Flat";
    case DecoratorType::Natural: return "Natural";
    case DecoratorType::Dot: return "Dot";
    case DecoratorType::Tie: return "Tie";
    case DecoratorType::Slur: return "Slur";
  }
  return std::to_string(static_cast<int>(type));
}

std::string EnumName(MeasureBarType type) {
  switch (type) {
    case MeasureBarType::Simple: return "Simple";
    case MeasureBarType::RepeatStart: return "RepeatStart";
    case MeasureBarType::RepeatEnd: return "RepeatEnd";
    case MeasureBarType::ScoreEnd: return "ScoreEnd";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace melodeck
