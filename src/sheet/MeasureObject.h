#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "score/BeamGroup.h"
#include "score/IndexRange.h"
#include "score/Measure.h"
#include "score/RepeatTypes.h"
#include "score/Score.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/DragRepeatSignState.h"
#include "sheet/MeasureBarType.h"
#include "sheet/MeasureSecondaryElementsWidths.h"

namespace melodeck {

class BpmObject;
class ClefObject;
class DynamicValuesConfig;
class KeySignatureObject;
class NoteObject;
class RepeatEndingObject;
class SheetConfig;
class TimeSignatureObject;

// The drawn form of one measure of one visible staff. Its own space has x 0 at the measure's
// centre and y 0 on the staff's middle line; every placement step reads and moves the pen.
class MeasureObject : public ClickableSheetElement {
 public:
  using MeasureHoverData = SheetActionsUtils::MeasureHoverData;

  melodeck::Score* Score = nullptr;
  MeasurePtr Measure;
  int MeasureIndex = 0;
  int StaffIndexInScore = 0;
  engine::SpriteRenderer* Highlight = nullptr;
  engine::Transform* MeasureNumber = nullptr;
  ClefObject* Clef = nullptr;
  TimeSignatureObject* TimeSignature = nullptr;
  KeySignatureObject* KeySignature = nullptr;
  BpmObject* Bpm = nullptr;
  engine::Transform* StartBar = nullptr;
  engine::Transform* EndBar = nullptr;
  MeasureBarType StartBarType = MeasureBarType::Simple;
  MeasureBarType EndBarType = MeasureBarType::Simple;
  RepeatEndingObject* RepeatEndingBracket = nullptr;
  std::vector<engine::Ref<NoteObject>> NoteObjects;
  int IndexOfMeasureLine = -1;
  int IndexInMeasureLine = -1;
  double CurrentStretchMultiplier = 1;
  std::vector<BeamGroup> BeamGroups;
  std::vector<IndexRange> TupletGroups;
  std::vector<float> NoteOffsets;
  float DesiredNotesWidth = 0;
  float ActualNotesWidth = 0;
  MeasureSecondaryElementsWidths SecondaryElementsWidths;
  static constexpr int MaxNoteSpotIndex = 20;
  SheetConfig* sheetConfig = nullptr;
  DynamicValuesConfig* dynamicValuesConfig = nullptr;

  MeasureObject() { receivesUpdates_ = false; }

  // Contents and lifetime.
  MeasureObject& InstantiateMeasureContents(MeasureObject* previousMeasureObj, SheetConfig& config, DynamicValuesConfig& values,
                                            int staffObjectIndex);
  // True when a clef (or key signature) was made.
  bool ProcessClef(const MeasureObject* previousMeasureObj, bool forceCreate);
  bool ProcessKeySignature(const MeasureObject* previousMeasureObj, bool forceCreate);
  void InstantiateSimpleBar();
  void InstantiateScoreEndBar();
  void DestroyMeasure();
  void DestroyClef();
  void DestroyKeySignature();
  void DestroyEndBar();
  void DestroyRepeatEnding();
  void FakeRepeatEndings(bool doCreateBracketBegin, bool doCreateBracketEnd, engine::Color color);
  [[nodiscard]] NoteObject* operator[](int noteIndexInMeasure) const;
  void SetNoteObject(int noteIndexInMeasure, NoteObject* noteObject);

  // Width.
  float CalculateDesiredWidthFromNotes(const SheetConfig& config, const std::function<float(const Note&, const SheetConfig&)>& getNoteVisualLength);
  void AdjustOffsetsFromDesiredNotesWidth(float targetDesiredNotesWidth);
  [[nodiscard]] float GetDesiredWidth() const { return DesiredNotesWidth + SecondaryElementsWidths.TotalWidth; }
  [[nodiscard]] float GetActualWidth() const { return ActualNotesWidth + SecondaryElementsWidths.TotalWidth; }
  void StretchToFit(double stretchMultiplier);

  // Placement and skin.
  void PositionMeasure(const MeasureObject* previousMeasureObj);
  void ApplySkin();
  void ApplySkinToClef();
  void ApplySkinToEndBar();
  void ApplySkinToKeySignature();
  void SetNoteFaces();

  // Hover tests; a given record is cleared and filled, else a new one is made.
  MeasureHoverData CalculateHoverData_Note(engine::Vector3 worldPos, const SheetConfig& config, NoteObject* sourceNote,
                                           bool xIsFromSource, MeasureHoverData* hoverData = nullptr);
  MeasureHoverData CalculateHoverData_Decorator(engine::Vector3 worldPos, bool snapOnRests, MeasureHoverData* hoverData = nullptr);
  MeasureHoverData CalculateHoverData_RepeatSign(engine::Vector3 worldPos, RepeatSignType repeatSignType, int repeatSignMeasureIndex,
                                                 int previousRepeatSignMeasureIndex, int nextRepeatSignMeasureIndex,
                                                 int repeatEndingStartMeasureIndex, DragRepeatSignState& dragRepeatSignState,
                                                 int& finalDestinationMeasureIndex, MeasureHoverData* hoverData = nullptr);
  [[nodiscard]] static DragRepeatSignState CalculateFinalValuesForRepeatSignSnapping(
      int repeatSignMeasureIndex, int finalDestinationMeasureIndex, RepeatSignType repeatSignType,
      int previousRepeatSignMeasureIndex, int nextRepeatSignMeasureIndex, int repeatSectionNumberMeasureIndex);
  MeasureHoverData CalculateHoverData_RepeatEnding(engine::Vector3 worldPos, const SheetConfig& config,
                                                   MeasureHoverData* hoverData = nullptr);
  static void CalculateSnappingPositionX(float xPosition, const melodeck::Measure& measure, int noteIndexInMeasure,
                                         const std::vector<float>& noteOffsets, float notesWidth, float& xSnapPosition,
                                         float& snapTime);
  static void DivideTimeSignatureForSnapping(const melodeck::TimeSignature& ts, float& snappingSpaceLength, int& nSnappingSpaces);
  [[nodiscard]] int BinarySearchClosestNoteToLeftX(float x) const;
  [[nodiscard]] int BinarySearchClosestNoteX(float x) const;

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::SheetMeasure;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& config) override;

  // Line-start signs of a measure that started a line in the last layout are held while the pass
  // decides whether it starts one again: held signs take no room, a forced creation keeps them
  // as they are, and DropHeldLineStartSigns gives back what no line start claimed.
  void HoldLineStartSigns(bool clef, bool keySignature);
  void DropHeldLineStartSigns();
  [[nodiscard]] bool ShowsClef() const { return Clef != nullptr && !clefHeld_; }
  [[nodiscard]] bool ShowsKeySignature() const { return KeySignature != nullptr && !keyHeld_; }

  // Whether the contents must be placed again at the next placement (they changed since the
  // last one, or the stretch did); an unchanged measure is only moved.
  [[nodiscard]] bool NeedsPlacement() const {
    return placementDirty_ || !(placedWidths_ == SecondaryElementsWidths) || placedActualNotesWidth_ != ActualNotesWidth ||
           placedOffsets_ != NoteOffsets;
  }
  void MarkForPlacement() { placementDirty_ = true; }

  // The indexes of the notes that (or whose chord members) start or end a tie or slur, as read
  // from the model by NoteTiesAndSlurs when the notes were last drawn or repitched.
  [[nodiscard]] const std::vector<int>& NotesWithTiesOrSlurs() const { return notesWithTiesOrSlurs_; }
  void NoteTiesAndSlurs();

 private:
  void InstantiateKeySignature(engine::Transform& parent, int fifths, int previousFifths);
  void InstantiateRepeatEnding(bool hasLeftHook, bool hasRightHook, int number);
  void PositionRepeatEnding(float halfWidth, float width);
  void DestroyStartBar();
  void PlaceContents(const MeasureObject* previousMeasureObj, float halfWidth, float width);
  // Lifts the tempo text clear of the clef and signatures drawn under it.
  void RaiseTempoText();
  [[nodiscard]] bool IsRhythmicSheet() const;
  [[nodiscard]] bool IsRhythmicNote() const;

  bool placementDirty_ = true;
  MeasureSecondaryElementsWidths placedWidths_;
  float placedActualNotesWidth_ = -1;
  std::vector<float> placedOffsets_;
  bool clefHeld_ = false;
  std::vector<int> notesWithTiesOrSlurs_;
  bool keyHeld_ = false;
  std::vector<float> heights_;
};

}  // namespace melodeck
