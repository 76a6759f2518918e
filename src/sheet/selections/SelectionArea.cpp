/*
 * Looks up how many entries a staff puts into the current block, giving 0 instead of failing when
 * either index is out of range.
 */
#include "sheet/selections/SelectionArea.h"

namespace melodeck {

int SelectionArea::RunSizeOf(int staffIndex) const {
  if (staffIndex < 0 || static_cast<size_t>(staffIndex) >= NoteGroupSizesForEachStaff.size()) return 0;
  const auto& sizes = NoteGroupSizesForEachStaff[static_cast<size_t>(staffIndex)];
  if (!sizes || GroupIndex < 0 || static_cast<size_t>(GroupIndex) >= sizes->size()) return 0;
  return (*sizes)[static_cast<size_t>(GroupIndex)];
}

}  // namespace melodeck
