#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace melodeck {

class DynamicValuesConfig;
class MeasureObject;
class SheetConfig;

// The drawn form of one staff of a visible part: its measures in measure order and one staff
// background line per measure line of the sheet (child i of StaffBackgroundsParent is line i).
class StaffObject : public engine::Component {
 public:
  std::vector<engine::Ref<MeasureObject>> MeasureObjects;
  engine::Transform* StaffBackgroundsParent = nullptr;
  SheetConfig* sheetConfig = nullptr;
  DynamicValuesConfig* dynamicValuesConfig = nullptr;

  StaffObject() { receivesUpdates_ = false; }

  void Setup(SheetConfig& config, DynamicValuesConfig& values);
  // Shows the background line of a measure line and moves the pen down past it.
  void CreateOrReuseStaffBackgroundLine(const std::shared_ptr<engine::Sprite>& staffSprite, int indexOfMeasureLine,
                                        float staffWidth, float widestPartNameLength);
  engine::Transform* InstantiateStaffBackground(const std::shared_ptr<engine::Sprite>& staffSprite);
  void ProcessStaffBackground(engine::Transform& staffBackgroundTransform, float staffWidth, float widestPartNameLength);
  void PositionStaffBackground(engine::Transform& t, float x, float y, float width);
  // Gives back every background line from index nMeasureLines on.
  void DeleteExcessStaffBackgrounds(int nMeasureLines);
  void UpdateStaffSprite(const std::shared_ptr<engine::Sprite>& staffSprite);
  void DestroyStaff();

  [[nodiscard]] int StaffBackgroundCount() const;
};

}  // namespace melodeck
