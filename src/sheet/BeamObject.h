#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "score/IndexRange.h"
#include "sheet/ClickableSheetElement.h"

namespace melodeck {

class NoteObject;
class SheetSkinner;

// One beam line of a beam group: a bar with an end piece on each side.
class BeamObject : public ClickableSheetElement {
 public:
  engine::Transform* BodyTransform = nullptr;
  engine::Transform* LeftTransform = nullptr;
  engine::Transform* RightTransform = nullptr;
  engine::BoxCollider2D* BoxCollider = nullptr;
  IndexRange Range;
  int Level = 1;

  static constexpr engine::Vector3 positionAdd{0.65f, 3, 0};
  static constexpr float positionYSpacing = 1;
  static constexpr float iniBeamX = 0.3f;
  static constexpr float endBeamX = 0.63f;
  static constexpr float beamColliderBaseSize = 1;
  static constexpr float beamColliderMargin = 1.5f;
  // The children holding the bar and its two end pieces.
  static constexpr const char* kBodyName = "Beam";
  static constexpr const char* kLeftName = "Beam Left";
  static constexpr const char* kRightName = "Beam Right";

  BeamObject() { receivesUpdates_ = false; }
  void Awake() override;

  // Takes the bar and the end pieces again from the children of their names.
  void RenewParts();
  void Skin(const SheetSkinner& skinner);
  // Places the beam over the notes first..last, flat, beyond the reference head at farthestNoteY.
  // How far, in note units, beam `beamLevel` of a group of `numberBeams` levels lies beyond the
  // reference head.
  [[nodiscard]] static float BeamRise(int beamLevel, int numberBeams);
  void PositionBeam(const std::vector<engine::Ref<NoteObject>>& noteObjects, int first, int last, float farthestNoteY,
                    int beamLevel, int numberBeams, bool areStemsDown, bool reverseSingleBeam);
  // Stretches the stems of the notes first..last to this beam.
  void ScaleTails(const std::vector<engine::Ref<NoteObject>>& noteObjects, int first, int last);

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::SheetBeam;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

 private:
  engine::SpriteRenderer* bodyRenderer_ = nullptr;
  engine::SpriteRenderer* leftRenderer_ = nullptr;
  engine::SpriteRenderer* rightRenderer_ = nullptr;
};

}  // namespace melodeck
