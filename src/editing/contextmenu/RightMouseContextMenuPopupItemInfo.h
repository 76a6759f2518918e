#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/contextmenu/ContextMenuOptionType.h"

namespace melodeck {

// One row of the context menu's table: an entry that runs a function, an entry that opens a
// sub-menu of further rows, or a separator line.
class RightMouseContextMenuPopupItemInfo {
 public:
  ContextMenuOptionType Option = ContextMenuOptionType::None;
  // Already translated.
  std::string Name;
  // What a click runs; empty for a row with a sub-menu.
  std::function<void()> Function;
  std::optional<std::vector<RightMouseContextMenuPopupItemInfo>> SubOptions;
  bool IsSeparator = false;

  RightMouseContextMenuPopupItemInfo() = default;
  RightMouseContextMenuPopupItemInfo(ContextMenuOptionType option, std::string name, std::function<void()> function)
      : Option(option), Name(std::move(name)), Function(std::move(function)) {}
  RightMouseContextMenuPopupItemInfo(ContextMenuOptionType option, std::string name,
                                     std::vector<RightMouseContextMenuPopupItemInfo> subOptions)
      : Option(option), Name(std::move(name)), SubOptions(std::move(subOptions)) {}

  [[nodiscard]] static RightMouseContextMenuPopupItemInfo Separator() {
    RightMouseContextMenuPopupItemInfo row;
    row.IsSeparator = true;
    return row;
  }
  [[nodiscard]] bool HasSubMenu() const { return SubOptions.has_value(); }
};

}  // namespace melodeck
