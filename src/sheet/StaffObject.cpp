/*
 * Keeps one background sprite line per measure line under StaffBackgroundsParent, drawing lines
 * from a pool and handing them back when the sheet needs fewer. Setup must run before lines are
 * placed, because the layout reads both configurations through the stored pointers. Position.y in
 * the dynamic values acts as a pen that each placed line moves down, so lines have to be requested
 * from top to bottom.
 */
#include "sheet/StaffObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetConfig.h"

namespace melodeck {

namespace {
void PutSprite(engine::Transform& line, const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* r = line.GetComponent<engine::SpriteRenderer>(); r != nullptr && r->sprite() != sprite) r->set_sprite(sprite);
}
}  // namespace

void StaffObject::Setup(SheetConfig& config, DynamicValuesConfig& values) {
  sheetConfig = &config;
  dynamicValuesConfig = &values;
}

int StaffObject::StaffBackgroundCount() const { return StaffBackgroundsParent->childCount(); }

// An index past the last child adds just one line, so indexes must rise without gaps for child i
// to stay line i.
void StaffObject::CreateOrReuseStaffBackgroundLine(const std::shared_ptr<engine::Sprite>& staffSprite, int indexOfMeasureLine,
                                                   float staffWidth, float widestPartNameLength) {
  engine::Transform* line = nullptr;
  if (indexOfMeasureLine < StaffBackgroundsParent->childCount()) {
    line = &StaffBackgroundsParent->GetChild(indexOfMeasureLine);
    PutSprite(*line, staffSprite);
  } else {
    line = InstantiateStaffBackground(staffSprite);
  }
  ProcessStaffBackground(*line, staffWidth, widestPartNameLength);
}

engine::Transform* StaffObject::InstantiateStaffBackground(const std::shared_ptr<engine::Sprite>& staffSprite) {
  engine::Transform* line = ScorePools::Take(ScorePools::StavesTextures);
  line->SetParent(StaffBackgroundsParent, false);
  PutSprite(*line, staffSprite);
  return line;
}

void StaffObject::ProcessStaffBackground(engine::Transform& staffBackgroundTransform, float staffWidth,
                                         float widestPartNameLength) {
  const SheetConfig& c = *sheetConfig;
  // The sheet is centred on x 0 and x is the line's centre. With a sheet width of 1000, a staff
  // width of 800 and 200 for padding, name and bracket, x is -100 + 200 = 100, and the line runs
  // from -300 to 500, the sheet's right edge.
  const float x = -(c.SheetWidth - staffWidth) / 2 + c.PartNameSpacePaddingX + widestPartNameLength + c.PartNameBracketWidth;
  PositionStaffBackground(staffBackgroundTransform, x, dynamicValuesConfig->Position.y, staffWidth);
  // The pen stood at the line's centre, so half the height takes it to the bottom edge and the
  // margin beyond that.
  dynamicValuesConfig->Position.y -= c.StaffHeight / 2 + c.StaffVerticalMargin;
}

void StaffObject::PositionStaffBackground(engine::Transform& t, float x, float y, float width) {
  const SheetConfig& c = *sheetConfig;
  engine::Vector3 scale{width, c.StaffHeight / static_cast<float>(c.StaffHeightInPixels()), 1};
  if (!(t.localScale() == scale)) t.set_localScale(scale);
  engine::Vector3 position{x, y, 1};
  if (!(t.localPosition() == position)) t.set_localPosition(position);
}

void StaffObject::DeleteExcessStaffBackgrounds(int nMeasureLines) {
  while (StaffBackgroundsParent->childCount() > nMeasureLines) {
    // Taking the last child keeps the lower indexes valid: going from 5 lines to 3 removes child
    // 4, then child 3.
    engine::Transform& line = StaffBackgroundsParent->GetChild(StaffBackgroundsParent->childCount() - 1);
    // Moved out of the staff so the line indexes stay those of the shown lines.
    line.SetParent(ScorePools::poolParent.get(), false);
    ScorePools::Give(ScorePools::StavesTextures, &line);
  }
}

void StaffObject::UpdateStaffSprite(const std::shared_ptr<engine::Sprite>& staffSprite) {
  for (int i = 0; i < StaffBackgroundsParent->childCount(); ++i) PutSprite(StaffBackgroundsParent->GetChild(i), staffSprite);
}

// The staff goes back last, once its measures and lines are gone and the list is empty, so its
// next user finds nothing left over.
void StaffObject::DestroyStaff() {
  for (auto& measure : MeasureObjects) {
    if (measure) measure->DestroyMeasure();
  }
  MeasureObjects.clear();
  DeleteExcessStaffBackgrounds(0);
  ScorePools::Give(ScorePools::StaffObjects, this);
}

}  // namespace melodeck
