#pragma once

#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "score/GlobalNoteIndex.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

class ScoreObject;

// The start or end marker of the playback range, standing at a note of a drawn score.
class PlayingMarker : public ClickableSheetElement {
 public:
  engine::BoxCollider2D* boxCollider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  bool IsStart = true;
  GlobalNoteIndex NoteIndex;
  float offset = 0;
  engine::Ref<ScoreObject> scoreObj;
  static constexpr float playingStickStartOffset = -25;
  static constexpr float playingStickEndOffset = 30;

  PlayingMarker() = default;
  PlayingMarker(const PlayingMarker&) = default;
  void Awake() override;
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PlayingMarker>(*this); }
  void OnCloned(const engine::CloneMap& map) override;

  // Places the marker beside the note, vertically centred on the whole system of its line. The
  // offset follows the drawn score's scale, also when that scale changes.
  void SetPosition(const GlobalNoteIndex& noteIndex, ScoreObject& score);
  // A copy to drag; its owner destroys it.
  [[nodiscard]] PlayingMarker* CreateDragObject() const;

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::PlayStartEndMarker;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

 private:
  float offsetScale_ = 0;
};

}  // namespace melodeck
