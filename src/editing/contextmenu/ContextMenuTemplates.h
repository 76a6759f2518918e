#pragma once

#include <string>

namespace melodeck {

// The templates of the context menu: a level with its background and vertical layout, an entry
// (button, label, sub-menu indicator) and a separator line. Every graphic carries the tag
// "Context Menu", by which the editor tells a press on the menu from one on the sheet.
class ContextMenuTemplates {
 public:
  static constexpr const char* kItemTemplate = "Context Menu/Context Menu Item";
  static constexpr const char* kSeparatorTemplate = "Context Menu/Context Menu Separator";
  static constexpr float kItemWidth = 248;
  static constexpr float kItemHeight = 40;
  static constexpr float kSeparatorHeight = 9;
  static constexpr int kPadding = 6;

  static void Register();
  static void RegisterIfMissing();
  // The preferred layout width of the entry template at `path`.
  [[nodiscard]] static float ItemPreferredWidth(const std::string& path);
};

}  // namespace melodeck
