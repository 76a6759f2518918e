#pragma once

#include "engine/core/Ref.h"
#include "io/ISheetSkinSwitch.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

// Re-skins the drawn score itself: loads the sprite set and skins every measure again.
class ScoreObjectSkinSwitch : public ISheetSkinSwitch {
 public:
  explicit ScoreObjectSkinSwitch(ScoreObject& scoreObject) : scoreObject_(&scoreObject) {}
  void SkinSheet(SheetSkinType skinType) override;

 private:
  engine::Ref<ScoreObject> scoreObject_;
};

}  // namespace melodeck
