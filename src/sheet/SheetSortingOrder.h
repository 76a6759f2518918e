#pragma once

namespace melodeck {

// Drawing order of the sheet's renderers: the paper and staff lines first, the figures above.
struct SheetSortingOrder {
  static constexpr int Background = -200;
  static constexpr int StaffLines = -100;
  static constexpr int MeasureHighlight = -50;
  static constexpr int Bars = -20;
  static constexpr int LedgerLines = -10;
  static constexpr int Figures = 0;
  static constexpr int NoteEyes = 1;
  static constexpr int FaceBody = 2;
  static constexpr int FaceEyes = 3;
  static constexpr int Texts = 4;
};

}  // namespace melodeck
