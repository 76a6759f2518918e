#pragma once

namespace melodeck {

class ScoreProjectSceneController;

// The projects screen "Project Manager": the side menu on the left with the app's name and
// version, the working area with the title, the selection switch and its buttons, the sort
// buttons and the grid of tiles; the settings panel that slides in over a tint, and the back
// button of the credits.
class ProjectManagerScene {
 public:
  static constexpr const char* SceneName = "Project Manager";
  static ScoreProjectSceneController* Build();
  // The side menu's width on a screen `screenWidth` pixels wide.
  [[nodiscard]] static float SideMenuWidth(float screenWidth);
};

}  // namespace melodeck
