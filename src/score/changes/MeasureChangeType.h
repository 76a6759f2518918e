/*
 * Defines the kinds of measure change and their names.
 */
#pragma once

#include <string>

namespace melodeck {

// The numbers set the sort order of log entries: at one index, Delete comes before Add.
enum class MeasureChangeType : int { Delete = 0, Add = 1, Change = 2, ChangePitchOnly = 3, Nothing = 4 };

[[nodiscard]] inline std::string EnumName(MeasureChangeType type) {
  switch (type) {
    case MeasureChangeType::Delete: return "Delete";
    case MeasureChangeType::Add: return "Add";
    case MeasureChangeType::Change: return "Change";
    case MeasureChangeType::ChangePitchOnly: return "ChangePitchOnly";
    case MeasureChangeType::Nothing: return "Nothing";
  }
  // Reached just by values outside the enumeration.
  return std::to_string(static_cast<int>(type));
}

}  // namespace melodeck
