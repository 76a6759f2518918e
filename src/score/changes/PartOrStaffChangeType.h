/*
 * Numbers the kinds of edit on parts and staves, and declares the lookup of their names.
 */
#pragma once

#include <string>

namespace melodeck {

enum class PartOrStaffChangeType : int {
  DeletePart = 0,
  AddPart = 1,
  ReorderPart = 2,
  RenamePart = 3,
  ChangeInstrument = 4,
  DeleteStaff = 5,
  AddStaff = 6,
  ReorderStaff = 7,
  Nothing = 8,
};

[[nodiscard]] std::string EnumName(PartOrStaffChangeType type);

}  // namespace melodeck
