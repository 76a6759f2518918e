#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "score/Pitch.h"

namespace melodeck {

class ClickableSheetElement;
class DraggableMenuFigure;
class MeasureObject;
class NoteObject;
class PartObject;

// The small types through which the drawn elements and the editor's interaction states talk.
class SheetActionsUtils {
 public:
  // The editor's interaction state.
  enum class State : int32_t {
    None = 0,
    Select = 1,
    SelectMore = 2,
    SelectRange = 3,
    SelectMoreRange = 4,
    Delete = 5,
    Insert = 6,
    PressingMenuNote = 7,
    DraggingMenuNote = 8,
    DraggingMenuDecorator = 9,
    DraggingConnection = 10,
    DraggingSheetNote = 11,
    DraggingRepeatSign = 12,
    DraggingRepeatEnding = 13,
    DraggingPlayMarker = 14,
    PressingRightMouse = 15,
    ContextMenuOpen = 16,
  };

  // What the pointer is over.
  enum class PointerHitType : int32_t {
    SheetNothing = 0,
    SheetMeasure = 1,
    SheetNote = 2,
    SheetBeam = 3,
    SheetDecorator = 4,
    SheetRepeatSign = 5,
    SheetRepeatEnding = 6,
    MenuFigure = 7,
    ScoreInformation = 8,
    SheetClef = 9,
    KeySignature = 10,
    TimeSignature = 11,
    Bpm = 12,
    Tuplet = 13,
    PlayStartEndMarker = 14,
    PartObject = 15,
  };

  // One hit test's result; reused between frames.
  class PointerHitData {
   public:
    bool IsValid = false;
    engine::Vector3 WorldPosition;
    SheetActionsUtils::PointerHitType PointerHitType = SheetActionsUtils::PointerHitType::SheetNothing;
    bool IsOverUI = false;
    engine::Ref<melodeck::DraggableMenuFigure> DraggableMenuFigure;
    engine::Ref<melodeck::ClickableSheetElement> ClickableSheetElement;
    engine::Ref<MeasureObject> MeasureObj;
    engine::Ref<NoteObject> NoteObj;
    engine::Ref<PartObject> PartObj;

    // Forgets the hit; the pointer position and the over-interface flag stay.
    void Clear();
    void Copy(const PointerHitData& hitData) { *this = hitData; }
  };

  // Where a pointer over a measure would act; reused.
  class MeasureHoverData {
   public:
    engine::Vector3 WorldPosition;
    int NoteIndexInMeasure = 0;
    int IndexInChord = -1;
    std::optional<melodeck::Pitch> Pitch;
    float TimeToInsertNote = 0;
    bool IsOverSnappingSpace = false;

    void Clear() { *this = MeasureHoverData(); }
  };

  struct Utils {
    // Whether hover highlights are shown in a state, and, through `conditionalHover`, which kinds
    // (empty: every kind).
    static bool StateAllowsHover(State state, std::function<bool(PointerHitType)>& conditionalHover);
    // The kinds that stay interactive in insert mode.
    [[nodiscard]] static bool InteractableInInsertMode(PointerHitType type);
  };
};

[[nodiscard]] std::string EnumName(SheetActionsUtils::State state);
[[nodiscard]] std::string EnumName(SheetActionsUtils::PointerHitType type);

}  // namespace melodeck
