#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/projects/ProjectInteractionMode.h"
#include "app/projects/ProjectMetaSelection.h"
#include "app/projects/ProjectSortType.h"
#include "editor/sidemenu/SideMenuEntryType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/state/StaticField.h"
#include "engine/tween/Sequence.h"
#include "framework/input/IInputMapper.h"
#include "framework/input/KeyState.h"
#include "framework/screen/ScreenManager.h"
#include "score/Score.h"
#include "score/projects/ScoreConfigData.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
enum class KeyCode : int;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class NameCollation;
class ProjectObject;

// The projects screen: the user's projects as tiles, sorted by title, author, date or colour;
// selection mode to delete, duplicate or re-title several; new and imported projects; the side
// menu with the settings sliding in and the credits over the screen. Changes projects only
// through the project store. On the very first start it adds the two ready-made projects.
class ScoreProjectSceneController : public engine::Component, public IInputMapper {
 public:
  enum class RefreshType : int { LoadMetas = 1, Sort = 2, UpdateObjects = 4, Deselect = 8, All = 15 };

  static constexpr const char* DEFAULT_SCORE_AUTHOR = "Brevanta";
  static constexpr const char* DEFAULT_SCORE_COLOR = "#52b747";
  static constexpr const char* LARKSPIN_MAIN_THEME_PATH = "Scores/Larkspin Main Theme";
  static constexpr const char* ODE_TO_JOY_PATH = "Scores/Ode to Joy";
  static constexpr const char* HAS_CLICKED_DONATE = "has_clicked_donate";
  static constexpr const char* DONATE_COUNT = "donate_count";
  static constexpr float SettingsSlideDuration = 0.25f;
  static constexpr float SettingsTintAlpha = 70.0f / 255.0f;

  // Kept while the app runs, so the sort survives a trip to the editor.
  struct SortTypeTag;
  struct ReverseSortTag;
  static inline engine::StaticField<ProjectSortType, SortTypeTag> sortType;
  static inline engine::StaticField<bool, ReverseSortTag> isReverseSort;

  // Scene references.
  std::string creditsTemplate;
  std::string scoreProjectListTemplate;
  // Used by nothing.
  std::string scoreProjectListNewTemplate;
  engine::Ref<engine::Camera> sceneCamera;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::RectTransform> workingArea;
  engine::Ref<engine::RectTransform> projectsContentList;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<AwesomeToggle> selectionModeToggle;
  engine::Ref<engine::RectTransform> sideMenu;
  engine::Ref<engine::GameObject> subSideMenuParent;
  engine::Ref<engine::RectTransform> settingsParent;
  engine::Ref<engine::Image> sidebarBackgroundTint;
  engine::Ref<engine::Text> versionLabel;
  engine::Ref<engine::Image> titleArrowImage;
  engine::Ref<engine::Image> authorArrowImage;
  engine::Ref<engine::Image> dateArrowImage;
  engine::Ref<engine::Image> colorArrowImage;
  std::shared_ptr<engine::Sprite> arrowUp;
  std::shared_ptr<engine::Sprite> arrowDown;
  engine::Ref<engine::GameObject> deleteButtonObject;
  engine::Ref<engine::GameObject> duplicateButtonObject;
  engine::Ref<engine::GameObject> renameButtonObject;
  engine::Ref<engine::GameObject> newScoreButtonObject;
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  engine::Ref<engine::GameObject> forSchoolsText;

  // State.
  engine::Ref<engine::Sequence> settingsMenuTween;
  bool isSettingsMenuActive = false;
  engine::Color cameraColor;
  engine::Ref<engine::GameObject> creditsObject;
  engine::Ref<engine::GameObject> settingsMenu;
  std::map<std::string, std::shared_ptr<engine::Sprite>> nameToIcon;
  // Sorted ascending by the active sort; the display may run the other way.
  std::vector<ProjectMetaSelection> projectMetas;
  int nProjectSortTypes = 0;
  ProjectInteractionMode interactionMode = ProjectInteractionMode::Usage;
  engine::RoutineHandle setSizeFromAspectRatioRoutine;
  const std::vector<SideMenuEntryType> menuEntries = {SideMenuEntryType::Import, SideMenuEntryType::Settings, SideMenuEntryType::Help,
                                                      SideMenuEntryType::Credits};

  [[nodiscard]] static ScoreProjectSceneController* instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Escape asks to quit.
  void Register(IInputContext& context) override;

  // Bound to the screen's controls.
  void OnTitleSortButtonClick();
  void OnAuthorSortButtonClick();
  void OnDateSortButtonClick();
  void OnColorSortButtonClick();
  void OnSelectButtonToggle(bool isOn);
  void OnDeleteButtonClick();
  void OnRenameButtonClick();
  void OnDuplicateButtonClick();
  void OnNewScoreButtonClick();
  void OnSideTintClick();
  // Import, Settings, Help, Credits, the quit question and the donation prompt; another entry throws.
  void OnMenuEntryClick(SideMenuEntryType entry);

  void Refresh(RefreshType refreshType);
  // Stores the project's score path for the editor and loads it.
  void LoadProjectScore(const ProjectMeta& projectMeta);
  // The new score from the new-score dialog, saved as a project and opened.
  void CreateNewScore(const ScoreConfigData& data);
  // Imports a file through the import flow and adds it as a project, without opening it.
  void ImportScore();
  // Saves an imported score as a new project and refreshes the list; none does nothing.
  void OnScoreImported(const ScorePtr& score);
  void ToggleSettings();
  void Credits();
  void OnCreditsBackButtonClick();
  void ExitApplication();
  void OpenDonateDialog();
  // The prompt on every tenth call until the user once followed it.
  void HandleDonationDialog();
  // (value + inc + 5) mod 5.
  [[nodiscard]] int GetNextEnumValue(int value, int inc) const;

  // The row shown by tile `index`: the list runs backwards while the sort is reversed.
  [[nodiscard]] size_t RowAt(size_t index) const;
  // The selected rows in list order.
  [[nodiscard]] std::vector<ProjectMeta> SelectedProjects() const;
  [[nodiscard]] ProjectObject* TileAt(size_t index) const;
  [[nodiscard]] size_t TileCount() const;

 private:
  engine::Routine StartRoutine_();
  void SetInitialSortType();
  void CreateDefaultScoreIfNeeded();
  void CreateDefaultScore(const std::string& path, const std::string& title);
  void BuildSideMenu();
  void LocalizeSideMenu();
  void LocalizeVersion();
  void OnLanguageChanged();
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
  engine::Routine SetSizeFromAspectRatio();
  void FixMenuPosition();
  void SortProjects();
  void SetProjectManagerSort(ProjectSortType type, engine::Image* image);
  [[nodiscard]] engine::Image* ArrowImageOf(ProjectSortType type) const;
  void UpdateProjectObjects();
  void OnTileLongPress();
  void OnTileClick(size_t index);
  void ApplySelectionToObject(size_t index, bool isSelected);
  void DeselectAllProjects();
  void ChangeStateOfSelectionOptionsButtons(bool areProjectsSelected);
  [[nodiscard]] bool AnySelected() const;
  engine::Routine CorrectScrollAfterDelete();
  void BuildSettingsSlide();
  bool OnEscape(engine::KeyCode key, KeyState state);

  static inline engine::Ref<ScoreProjectSceneController> instance_;
};

[[nodiscard]] constexpr bool HasFlag(ScoreProjectSceneController::RefreshType value, ScoreProjectSceneController::RefreshType flag) {
  return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

}  // namespace melodeck
