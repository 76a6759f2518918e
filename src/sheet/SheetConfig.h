#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace melodeck {

// Every size, spacing, scale and colour of the drawn sheet. Lengths are sheet units (a staff is
// 200 high) unless a name ends in InPixels (rows of the staff texture), Scale (a factor on a
// template's size) or Percentage (a fraction). The four derived values are set by Setup.
class SheetConfig {
 public:
  float SheetWidth = 2000;
  float SheetPadding = 80;
  float SheetBottomExtraPadding = 330;
  float SheetInfoTopPadding = 65;
  float SheetInfoBetweenPadding = 0;
  float SheetInfoBetweenTextScorePadding = 25;
  float StaffHeight = 200;
  float StaffVerticalMargin = 15;
  float MultipleStavesYSpaceBetweenStaves = 50;
  float MultipleStavesYSpaceBetweenParts = 70;
  float MultipleStavesYSpaceBetweenMeasureLines = 250;
  float SingleStaffYSpaceBetweenMeasureLines = 50;
  int StaffNumOfMainLines = 5;
  int StaffNumOfLinesAbove = 1;
  int StaffNumOfLinesBelow = 1;
  int StaffLineHeightInPixels = 2;
  int StaffSpaceHeightInPixels = 20;
  int StaffSpacePadHeightInPixels = 20;
  engine::Color StaffLineColor{0.627451f, 0.627451f, 0.627451f, 1};
  engine::Color StaffSpaceColor{0.29411766f, 0.29411766f, 0.29411766f, 0};
  engine::Color StaffSpacePadColor{0.29411766f, 0.29411766f, 0.29411766f, 0};
  engine::Color StaffSecondaryLineColor{0.29411766f, 0.29411766f, 0.29411766f, 0};
  bool DoScaleStavesToPageWidth = false;
  bool DrawPartName = true;
  float PartNameTextScale = 0.35f;
  float PartNameSpacePaddingX = 20;
  float PartNameBracketWidth = 40;
  float PartNameMaxWidth = 300;
  float BracketLineThickness = 5;
  float NoteScale = 16;
  bool DoRepositionRests = true;
  bool DrawBeams = true;
  bool DrawTuplets = true;
  float SpaceBeforeNotes = 40;
  float SpaceAfterNotes = 0;
  float SpaceAfterMeasuresWhenTieIsInTwoStaffLinesTopStaff = 30;
  float SpaceAfterMeasuresWhenTieIsInTwoStaffLinesBottomStaff = -30;
  float NoteDistancePowerValue = 0.35f;
  float NoteDistanceMultiplier = 91.56f;
  float NoteDistanceMultiplierForMultipleStaves = 130;
  float ReferenceNoteLengthForMultipleStaves = 0.125f;
  float AllowedWidthPercentOutsideForLastMeasureInLine = 0.35f;
  bool LastEventConsumesSpace = true;
  float NoteTiltRotationZ = 20;
  float SpaceBeforeClef = 50;
  float SpaceAfterClef = 30;
  float TrebleClefPercentage = 0.92f;
  float BassClefPercentage = 0.4f;
  float AltoClefPercentage = 0.5f;
  float OctaveChangeScale = 60;
  float MeasureTextScale = 0.2f;
  float MeasureTextYOffset = 56;
  float TempoTextScale = 0.35f;
  float TempoTextYOffset = 90;
  float SpaceAfterKeySignatureItem = 25;
  float SpaceBeforeKeySignature = 50;
  float TimeSignatureTextScale = 0.5f;
  float TimeSignatureUpperOffset = 25;
  float TimeSignatureLowerOffset = -25;
  float SpaceAfterTimeSignature = 50.9f;
  float SpaceBeforeTimeSignature = 30;
  float ThinVerticalBarXOffset = 10;
  float ThinVerticalBarXScale = 5;
  float ThickVerticalBarXScale = 10;
  float RepeatDotScale = 35;
  float RepeatDotXOffset = 14;
  float RepeatDotYOffset = 11.5f;
  bool RepeatSignsConsumeSpace = true;
  float RepeatEndingTextScale = 0.45f;
  float RepeatEndingTextXOffset = 14;
  float RepeatEndingTextYOffset = 110;
  float RepeatEndingLineYScale = 3;
  float RepeatEndingLineYOffset = 150;
  float RepeatEndingBracketHeight = 40;
  float ChordsTextScale = 0.35f;
  float ChordsTextYOffset = 92;
  float DotObjectOffsetX = 1.75f;

  // Computes the derived values from the fields above.
  void Setup();
  // The staff texture's height from the pixel fields, without storing it.
  [[nodiscard]] int CalculateHeightInPixels() const;

  [[nodiscard]] int StaffHeightInPixels() const { return staffHeightInPixels_; }
  void SetStaffHeightInPixels(int value) { staffHeightInPixels_ = value; }
  // One diatonic step: half a line-plus-space.
  [[nodiscard]] float HeightOfNoteSpots() const { return heightOfNoteSpots_; }
  void SetHeightOfNoteSpots(float value) { heightOfNoteSpots_ = value; }
  // From the top to the bottom of the main lines.
  [[nodiscard]] float HeightOfLinesSection() const { return heightOfLinesSection_; }
  void SetHeightOfLinesSection(float value) { heightOfLinesSection_ = value; }
  [[nodiscard]] engine::Quaternion NoteTiltRotation() const { return noteTiltRotation_; }
  void SetNoteTiltRotation(engine::Quaternion value) { noteTiltRotation_ = value; }

 private:
  int staffHeightInPixels_ = 0;
  float heightOfNoteSpots_ = 0;
  float heightOfLinesSection_ = 0;
  engine::Quaternion noteTiltRotation_;
};

}  // namespace melodeck
