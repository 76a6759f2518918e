#pragma once

#include "editor/ISheetPointerCursor.h"
#include "engine/core/Component.h"

namespace melodeck {

// The pointer's picture as far as this build has it: the type is kept, the system cursor stays.
class PointerCursorStandIn : public engine::Component, public ISheetPointerCursor {
 public:
  PointerCursorStandIn() { receivesUpdates_ = false; }

  void SetCursorType(PointerCursorType type, bool saveCurrentCursorType, bool blockCursorChangesUntilReset) override {
    if (type == type_ || blocked_) return;
    if (saveCurrentCursorType) saved_ = type_;
    type_ = type;
    blocked_ = blockCursorChangesUntilReset;
  }
  [[nodiscard]] PointerCursorType CurrentCursorType() const override { return type_; }

 private:
  PointerCursorType type_ = PointerCursorType::Normal;
  PointerCursorType saved_ = PointerCursorType::Normal;
  bool blocked_ = false;
};

}  // namespace melodeck
