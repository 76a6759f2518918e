/*
 * Derives the staff's pixel height, then uses it to convert pixel measures into sheet units.
 */
#include "sheet/SheetConfig.h"

namespace melodeck {

// With the defaults: 10 for lines, 40 for pads, 80 for gaps and 44 for two extra lines make 174.
int SheetConfig::CalculateHeightInPixels() const {
  const int n = StaffNumOfMainLines, l = StaffLineHeightInPixels, s = StaffSpaceHeightInPixels;
  const int extra = StaffNumOfLinesAbove + StaffNumOfLinesBelow;
  return n * l + 2 * StaffSpacePadHeightInPixels + (n - 1) * s + extra * (l + s);
}

void SheetConfig::Setup() {
  const int n = StaffNumOfMainLines, l = StaffLineHeightInPixels, s = StaffSpaceHeightInPixels;
  staffHeightInPixels_ = CalculateHeightInPixels();
  // Needs the height stored just above; by default 200 / 174, about 1.149.
  const float unitsPerPixel = StaffHeight / static_cast<float>(staffHeightInPixels_);
  heightOfLinesSection_ = unitsPerPixel * static_cast<float>(n * l + (n - 1) * s);
  heightOfNoteSpots_ = unitsPerPixel * static_cast<float>(l + s) * 0.5f;
  noteTiltRotation_ = engine::Quaternion::Euler(0, 0, NoteTiltRotationZ);
}

}  // namespace melodeck
