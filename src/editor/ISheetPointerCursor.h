#pragma once

#include "editor/PointerCursorType.h"

namespace melodeck {

// The hardware pointer's picture as the editor switches it.
class ISheetPointerCursor {
 public:
  virtual ~ISheetPointerCursor() = default;
  // Ignored when `type` is the current one or while changes are blocked.
  virtual void SetCursorType(PointerCursorType type, bool saveCurrentCursorType, bool blockCursorChangesUntilReset) = 0;
  [[nodiscard]] virtual PointerCursorType CurrentCursorType() const = 0;
};

}  // namespace melodeck
