/*
 * Places a playback marker beside a note, makes the copy used for dragging and fits the highlight
 * outline to the collider. SetPosition remembers the note and the score, and CreateDragObject uses
 * both to put the copy in the same place.
 */
#include "sheet/PlayingMarker.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderBatch.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreConsts.h"
#include "sheet/ScoreObject.h"
#include "sheet/SoftHighlightObject.h"
#include "sheet/StaffObject.h"

namespace melodeck {

void PlayingMarker::Awake() {
  if (boxCollider == nullptr) boxCollider = GetComponent<engine::BoxCollider2D>();
  if (spriteRenderer == nullptr) spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

// The member-wise copy still points at the source's components; the map leads to their copies. A
// pointer without an entry stays as it is.
void PlayingMarker::OnCloned(const engine::CloneMap& map) {
  if (auto it = map.find(boxCollider); it != map.end()) boxCollider = dynamic_cast<engine::BoxCollider2D*>(it->second);
  if (auto it = map.find(spriteRenderer); it != map.end()) spriteRenderer = dynamic_cast<engine::SpriteRenderer*>(it->second);
}

void PlayingMarker::SetPosition(const GlobalNoteIndex& noteIndex, ScoreObject& score) {
  NoteIndex = noteIndex;
  const float scaleX = score.transform().localScale().x;
  // The offset is recomputed only for another score or scale, so IsStart has to be set before the
  // first call for a score. At scale 2 a start marker stands 50 left of its note and an end marker
  // 60 right.
  if (scoreObj.get() != &score || offsetScale_ != scaleX) {
    scoreObj = &score;
    offsetScale_ = scaleX;
    offset = (IsStart ? playingStickStartOffset : playingStickEndOffset) * scaleX;
  }
  const NoteObject& note = score.GetNote(noteIndex);
  const MeasureObject& measure = score.GetMeasure(noteIndex.StaffIndexInScore, noteIndex.MeasureIndex);
  const int line = measure.IndexOfMeasureLine;
  const auto& staves = score.StaffObjects();
  auto lineY = [line](const StaffObject& staff) {
    return line >= 0 && line < staff.StaffBackgroundsParent->childCount() ? staff.StaffBackgroundsParent->GetChild(line).position().y
                                                                          : 0.0f;
  };
  // Halfway between the first and the last staff of the system; with one staff both terms are
  // equal and give its own height.
  const float y = staves.empty() ? 0.0f : (lineY(*staves.back()) + lineY(*staves.front())) / 2;
  transform().set_position({note.transform().position().x + offset, y, 0});
}

PlayingMarker* PlayingMarker::CreateDragObject() const {
  engine::GameObject* copy = engine::GameObject::Instantiate(gameObject(), transform().parent());
  auto* marker = copy->GetComponent<PlayingMarker>();
  marker->IsStart = IsStart;
  // A disabled collider keeps the copy from catching the pointer in place of what lies under it.
  if (marker->boxCollider != nullptr) marker->boxCollider->set_enabled(false);
  copy->transform().set_localScale(transform().localScale());
  if (scoreObj) marker->SetPosition(NoteIndex, *scoreObj);
  if (marker->spriteRenderer != nullptr && spriteRenderer != nullptr) {
    marker->spriteRenderer->set_sprite(spriteRenderer->sprite());
    // The drag copy is drawn in the highlight colour alone.
    marker->spriteRenderer->set_tint(engine::TintMode::Flat);
    marker->spriteRenderer->set_color(ScoreConsts::HIGHLIGHT_COLOR);
  }
  return marker;
}

void PlayingMarker::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  // The scale of 0.01 and the factor 100 on the size cancel out, so a collider 20 wide gets an
  // outline of 2000 x 0.01 = 20.
  highlight.transform().set_localScale({0.01f, 0.01f, 0.01f});
  highlight.SpriteRenderer->set_size(boxCollider->size() * 100);
  highlight.transform().set_localPosition({boxCollider->offset().x, boxCollider->offset().y, 0});
}

}  // namespace melodeck
