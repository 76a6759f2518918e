/*
 * Moves one outline object from sheet element to sheet element. ProcessSoftHighlight decides
 * whether anything has to change, PlaceOn does the move, and DeactivateSoftHighlight unparents the
 * outline and turns its renderer off. Whether the highlight shows is read from the renderer
 * itself, so no separate flag has to be kept in step.
 */
#include "editor/SoftHighlightController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void SoftHighlightController::Start() { EnsureOutline(); }

void SoftHighlightController::EnsureOutline() {
  // An outline that is no longer alive is replaced by a new instance, which stays hidden until
  // PlaceOn enables it.
  if (softHighlight_.alive()) return;
  engine::GameObject* outline = ScorePrefabs::Instantiate(ScorePrefabs::SoftHighlight());
  softHighlight_ = outline->GetComponent<SoftHighlightObject>();
  softHighlight_->SpriteRenderer->set_enabled(false);
}

bool SoftHighlightController::SoftHighlightIsActive() const {
  return softHighlight_.alive() && softHighlight_->SpriteRenderer->enabled();
}

void SoftHighlightController::ProcessSoftHighlight(ClickableSheetElement* element) {
  if (element == nullptr) {
    if (SoftHighlightIsActive()) DeactivateSoftHighlight();
    return;
  }
  // Both tests are needed: if the outline was destroyed while its element lived on, the element
  // still matches but the outline has to be placed again.
  if (SoftHighlightIsActive() && elementWithHighlight_.get() == element) return;
  PlaceOn(*element);
}

void SoftHighlightController::PlaceOn(ClickableSheetElement& element) {
  EnsureOutline();
  SoftHighlightObject& outline = *softHighlight_;
  engine::SpriteRenderer& renderer = *outline.SpriteRenderer;
  renderer.set_sprite(outline.RoundOutline);
  if (renderer.drawMode() == engine::SpriteDrawMode::Simple) {
    renderer.set_drawMode(engine::SpriteDrawMode::Sliced);
    outline.transform().set_localRotation(engine::Quaternion::identity());
  }
  renderer.set_color(dynamic_cast<MeasureObject*>(&element) != nullptr ? outline.measureSoftHighlightColor
                                                                        : outline.noteSoftHighlightColor);
  renderer.set_enabled(true);
  engine::Transform& t = outline.transform();
  // Position and scale are set after the parenting, so they count in the element's own space.
  t.SetParent(&element.transform(), false);
  t.set_localPosition({0, 0, 3});
  t.set_localScale({1, 1, 1});
  // The element gets its turn after the defaults above, so what it sets on the outline stays.
  element.SetUpSoftHighlight(outline, scoreObject->SheetConfig);
  elementWithHighlight_ = &element;
}

void SoftHighlightController::DeactivateSoftHighlight() {
  if (softHighlight_.alive()) {
    softHighlight_->transform().SetParent(nullptr, false);
    softHighlight_->SpriteRenderer->set_enabled(false);
  }
  elementWithHighlight_.reset();
}

// Appends three lines in every case; a missing element or outline just leaves its value blank.
void SoftHighlightController::GetUserActionsStateAsString(std::string& sb) const {
  ClickableSheetElement* element = elementWithHighlight_.get();
  sb += "SoftHighlightController.elementWithHighlight: " + (element != nullptr ? element->gameObject().name() : std::string()) + "\n";
  sb += "--- GetPointerHitType: " + (element != nullptr ? EnumName(element->GetPointerHitType()) : std::string()) + "\n";
  sb += "SoftHighlightController.softHighlight: " + (softHighlight_.alive() ? softHighlight_->gameObject().name() : std::string()) + "\n";
}

}  // namespace melodeck
