#pragma once

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace melodeck {

class SideMenuController;

// The side menu's objects on the editor's canvas: the corner buttons (the menu button and a
// place for more), the handle at the left edge, the tint over the editor and the sliding panel
// with the app's name, the version, the rows and the host of the settings screen. The icons are
// glyphs of the icon font, named "SideMenu_" + their key.
class SideMenuLayer {
 public:
  static constexpr const char* ObjectName = "Side Menu";
  static constexpr const char* IconPrefix = "SideMenu_";
  static constexpr float kPanelWidth = 320;

  struct Parts {
    SideMenuController* controller = nullptr;
    // A row at the top-left corner after the menu button, for other corner controls.
    engine::Transform* cornerButtons = nullptr;
  };

  // Everything goes last under canvasRoot, above what is there.
  static Parts Build(engine::RectTransform& canvasRoot);
};

}  // namespace melodeck
