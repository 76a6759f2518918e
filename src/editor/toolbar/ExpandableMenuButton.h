#pragma once

#include "editor/toolbar/BaseExpandableOptionsButton.h"
#include "editor/toolbar/ExpandableMenuType.h"

namespace melodeck {

// The toggles of the playback and display panels.
class ExpandableMenuButton : public BaseExpandableOptionsButton {
 public:
  ExpandableMenuType OptionType = ExpandableMenuType::None;

 protected:
  [[nodiscard]] float getAnchorPosYOffset() const override { return -4; }
};

}  // namespace melodeck
