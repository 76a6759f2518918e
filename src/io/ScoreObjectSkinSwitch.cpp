/*
 * Stores the skin and loads its sprites before an already drawn sheet is skinned again with them.
 */
#include "io/ScoreObjectSkinSwitch.h"

#include "sheet/SheetSprites.h"

namespace melodeck {

void ScoreObjectSkinSwitch::SkinSheet(SheetSkinType skinType) {
  if (!scoreObject_) return;
  scoreObject_->DynamicValuesConfig.SkinType = skinType;
  SheetSprites::Load(skinType);
  if (scoreObject_->IsDrawn()) scoreObject_->ReSkinSheet();
}

}  // namespace melodeck
