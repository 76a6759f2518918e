#pragma once

#include "sheet/SheetSkinType.h"

namespace melodeck {

// Forces a skin on the drawn sheet, as the editor's zoom control does when it changes the
// sprite set by zoom.
class ISheetSkinSwitch {
 public:
  virtual ~ISheetSkinSwitch() = default;
  virtual void SkinSheet(SheetSkinType skinType) = 0;
};

}  // namespace melodeck
