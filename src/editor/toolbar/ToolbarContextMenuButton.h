#pragma once

#include "editing/contextmenu/ContextMenuOptionType.h"
#include "editor/toolbar/BaseExpandableOptionsButton.h"

namespace melodeck {

// A command button of the toolbar's command strip, with or without a panel of sub-options.
class ToolbarContextMenuButton : public BaseExpandableOptionsButton {
 public:
  ContextMenuOptionType OptionType = ContextMenuOptionType::Copy;
};

}  // namespace melodeck
