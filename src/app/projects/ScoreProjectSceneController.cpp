/*
 * Runs the list of the projects screen, from the first load to sorting and selecting. Data flows
 * one way through Refresh: metas are loaded into projectMetas, sorted ascending, then shown by
 * tiles, with RowAt turning a tile's number into its row. Each row carries its own selected flag,
 * which therefore survives a change of sort but not a reload. The interaction mode decides whether
 * a click on a tile opens the project or selects it, so it has to be set before tiles are painted.
 */
#include "app/projects/ScoreProjectSceneController.h"

#include <fmt/format.h>

#include <exception>

#include "app/projects/ProjectObject.h"
#include "app/projects/ProjectSorting.h"
#include "editing/dialogs/TipsDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/YieldInstruction.h"
#include "engine/log/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/UnknownEnumValueException.h"
#include "framework/settings/UserSettings.h"
#include "framework/startup/Version.h"
#include "framework/ui/AwesomeToggle.h"
#include "io/filebrowser/NameCollation.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

namespace {

constexpr const char* kSawQuickStart = "didSeeScoreManagerQuickStart";
constexpr const char* kCreatedDefaultScore = "hasCreatedDefaultScore";

// Made anew for each sort, so the first sort after a change of language already follows the new
// one. Before the language is set up, British English stands in.
NameCollation CurrentCollation() {
  return NameCollation(Language::IsInitialized() ? LanguageTypeExtensions::ToZoneName(Language::CurrentZone()) : std::string("en-GB"));
}

void SaveUserSettings() {
  if (UserSettings::Active && !UserSettings::Active->Save()) engine::Debug::LogWarning("The user settings could not be saved");
}

}  // namespace

void ScoreProjectSceneController::Awake() {
  // A second instance is reported but still takes over the static reference; OnDestroy of the
  // older one then leaves that reference alone.
  if (instance_ && instance_.get() != this) engine::Debug::LogError("Multiple instances of ScoreProjectSceneController", this);
  instance_ = this;
  Language::OnLanguageChanged.Add(Callback<void()>::Bind(this, &ScoreProjectSceneController::OnLanguageChanged));
  ScreenManager::ScreenSizeChanged.Add(
      Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &ScoreProjectSceneController::OnScreenSizeChanged));
}

void ScoreProjectSceneController::OnDestroy() {
  // The callbacks are bound afresh here, so they must name the same object and methods as in Awake
  // to match. Left in place, these static events would go on calling a destroyed component.
  Language::OnLanguageChanged.Remove(Callback<void()>::Bind(this, &ScoreProjectSceneController::OnLanguageChanged));
  ScreenManager::ScreenSizeChanged.Remove(
      Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &ScoreProjectSceneController::OnScreenSizeChanged));
  if (settingsMenuTween) settingsMenuTween->Kill();
  if (instance_.get() == this) instance_.reset();
}

void ScoreProjectSceneController::Start() { StartRoutine(StartRoutine_()); }

engine::Routine ScoreProjectSceneController::StartRoutine_() {
  SetInitialSortType();
  for (const auto& icon : icons) {
    if (!icon) continue;
    const std::string& name = icon->name();
    // Drops everything up to the first underscore: "a_b_c" is filed under "b_c", and a name
    // without an underscore under itself. Of two icons with the same remainder the later one wins.
    const size_t underscore = name.find('_');
    nameToIcon[underscore == std::string::npos ? name : name.substr(underscore + 1)] = icon;
  }
  BuildSideMenu();
  nProjectSortTypes = 5;
  interactionMode = ProjectInteractionMode::Usage;
  // Has to come before the refresh, so that projects made here are already in the first list.
  CreateDefaultScoreIfNeeded();
  Refresh(RefreshType::All);
  LocalizeVersion();
  // The event is recorded only if the user asks not to see the tips again; otherwise they return
  // at the next start. The settings are tested once more in the callback because it runs after the
  // dialog closes.
  if (UserSettings::Active && !UserSettings::Active->UniqueEvents.contains(kSawQuickStart)) {
    co_yield nullptr;
    TipsDialog::Create(TipsDialog::TipsType::WelcomeTips, {}, [](bool dontShowAgain) {
      if (!dontShowAgain || !UserSettings::Active) return;
      UserSettings::Active->UniqueEvents.insert(kSawQuickStart);
      SaveUserSettings();
    });
  }
  if (forSchoolsText) forSchoolsText->SetActive(false);
}

void ScoreProjectSceneController::SetInitialSortType() {
  // The sort is static, so this may be the choice of an earlier visit and not the default.
  engine::Image* image = ArrowImageOf(sortType);
  if (image == nullptr) return;
  image->gameObject().SetActive(true);
  image->set_sprite(isReverseSort ? arrowDown : arrowUp);
}

void ScoreProjectSceneController::CreateDefaultScoreIfNeeded() {
  // Without user settings there is nowhere to remember that the projects were made, so none are.
  if (!UserSettings::Active || UserSettings::Active->UniqueEvents.contains(kCreatedDefaultScore)) return;
  // Stored first: a failure below is not tried again at the next start.
  UserSettings::Active->UniqueEvents.insert(kCreatedDefaultScore);
  SaveUserSettings();
  ScoreSettings::LoadDefault();
  CreateDefaultScore(LARKSPIN_MAIN_THEME_PATH, Language::Get("default-score-name"));
  CreateDefaultScore(ODE_TO_JOY_PATH, "Ode to Joy");
}

void ScoreProjectSceneController::CreateDefaultScore(const std::string& path, const std::string& title) {
  try {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    // The exception is caught at the end of this method, so a missing resource ends in the same
    // warning as a file that can't be parsed, and the next ready-made project still gets its turn.
    if (!text) throw std::runtime_error("the resource is missing");
    std::unique_ptr<MusicXml::Domain::ScoreBase> document = MusicXml::MusicXmlParser::GetScore(*text);
    ScorePtr score = MusicXml::MusicXmlScoreImporter::Import(*document);
    // Replaces whatever title, author and colour the import set, and must happen before the save
    // to be stored.
    score->Title = title;
    score->Author = DEFAULT_SCORE_AUTHOR;
    score->HexColor = DEFAULT_SCORE_COLOR;
    (void)ScoreProjectManager::SaveProject(*score, std::nullopt);
  } catch (const std::exception& e) {
    // The screen goes on with the projects there are.
    engine::Debug::LogWarning("The ready-made project '" + path + "' could not be made: " + e.what());
  }
}

void ScoreProjectSceneController::LocalizeVersion() {
  if (versionLabel) versionLabel->set_text(Language::Get("app-name") + " " + Version::AsString());
}

void ScoreProjectSceneController::OnLanguageChanged() {
  LocalizeSideMenu();
  LocalizeVersion();
}

// Adding 5 keeps the sum from going negative for a step back, since % in C++ keeps the sign: 0
// with -1 gives 4, and 4 with 1 gives 0.
int ScoreProjectSceneController::GetNextEnumValue(int value, int inc) const { return (value + inc + 5) % 5; }

void ScoreProjectSceneController::Refresh(RefreshType refreshType) {
  // The order of the four steps matters. Deselecting comes first, while rows and tiles still
  // belong together; then the rows are replaced, sorted and shown. A caller may ask for some steps
  // only: Sort with UpdateObjects is 6 and keeps rows and selection.
  if (HasFlag(refreshType, RefreshType::Deselect)) {
    DeselectAllProjects();
    interactionMode = ProjectInteractionMode::Usage;
    if (selectionModeToggle && selectionModeToggle->isOn()) selectionModeToggle->set_isOn(false);
  }
  if (HasFlag(refreshType, RefreshType::LoadMetas)) {
    projectMetas.clear();
    for (ProjectMeta& meta : ScoreProjectManager::LoadAllProjectMetas()) projectMetas.push_back({std::move(meta), false});
  }
  if (HasFlag(refreshType, RefreshType::Sort)) SortProjects();
  if (HasFlag(refreshType, RefreshType::UpdateObjects)) UpdateProjectObjects();
}

void ScoreProjectSceneController::SortProjects() { ProjectSorting::Sort(projectMetas, sortType, CurrentCollation()); }

// The result may be null when the scene has no such image, so callers test it. CreationDate has no
// arrow and throws, as does a value outside the enumeration.
engine::Image* ScoreProjectSceneController::ArrowImageOf(ProjectSortType type) const {
  switch (type) {
    case ProjectSortType::Title: return titleArrowImage.get();
    case ProjectSortType::Author: return authorArrowImage.get();
    case ProjectSortType::ModificationDate: return dateArrowImage.get();
    case ProjectSortType::Color: return colorArrowImage.get();
    case ProjectSortType::CreationDate: throw std::invalid_argument("Invalid Sort Type");
  }
  throw UnknownEnumValueException(fmt::format("Unknown {0} {1}", "ProjectSortType", ProjectSorting::Name(type)));
}

void ScoreProjectSceneController::SetProjectManagerSort(ProjectSortType type, engine::Image* image) {
  // Choosing the active sort again flips its direction, and choosing another starts ascending.
  // From Title ascending, Title gives Title reversed, then Author gives Author ascending.
  if (type == sortType.get()) {
    isReverseSort = !isReverseSort.get();
  } else {
    // The old arrow is looked up by the current sort type, so it must be hidden before that type
    // is overwritten.
    if (engine::Image* old = ArrowImageOf(sortType)) old->gameObject().SetActive(false);
    sortType = type;
    isReverseSort = false;
    if (image != nullptr) image->gameObject().SetActive(true);
  }
  if (image != nullptr) image->set_sprite(isReverseSort ? arrowDown : arrowUp);
  // After a mere flip this leaves the rows where they are, since the sort is stable and ascending;
  // the reversal shows through RowAt in the tile update.
  SortProjects();
  UpdateProjectObjects();
}

void ScoreProjectSceneController::OnTitleSortButtonClick() { SetProjectManagerSort(ProjectSortType::Title, titleArrowImage.get()); }
void ScoreProjectSceneController::OnAuthorSortButtonClick() { SetProjectManagerSort(ProjectSortType::Author, authorArrowImage.get()); }
void ScoreProjectSceneController::OnDateSortButtonClick() {
  SetProjectManagerSort(ProjectSortType::ModificationDate, dateArrowImage.get());
}
void ScoreProjectSceneController::OnColorSortButtonClick() { SetProjectManagerSort(ProjectSortType::Color, colorArrowImage.get()); }

// With five rows reversed, tile 0 shows row 4 and tile 4 shows row 0. The index must be below the
// number of rows, or the unsigned subtraction wraps round.
size_t ScoreProjectSceneController::RowAt(size_t index) const { return isReverseSort ? projectMetas.size() - 1 - index : index; }

size_t ScoreProjectSceneController::TileCount() const {
  return projectsContentList ? static_cast<size_t>(projectsContentList->childCount()) : 0;
}

ProjectObject* ScoreProjectSceneController::TileAt(size_t index) const {
  if (index >= TileCount()) return nullptr;
  return projectsContentList->GetChild(static_cast<int>(index)).gameObject().GetComponent<ProjectObject>();
}

// Matches the number of tiles to the rows and fills them again, so existing tiles are reused and
// only the difference is made or destroyed.
void ScoreProjectSceneController::UpdateProjectObjects() {
  if (!projectsContentList) return;
  engine::RectTransform& list = *projectsContentList;
  while (TileCount() < projectMetas.size()) (void)engine::Templates::Instantiate(scoreProjectListTemplate, &list);
  while (TileCount() > projectMetas.size()) {
    engine::Transform& last = list.GetChild(list.childCount() - 1);
    // Detaching lowers the child count at once, so the loop ends no matter when the destroyed
    // object really goes.
    last.SetParent(nullptr);
    engine::Object::Destroy(&last.gameObject());
  }
  // The click callback keeps the tile's number and not its row; the row is looked up at the time
  // of the click.
  engine::Ref<ScoreProjectSceneController> self(this);
  for (size_t i = 0; i < projectMetas.size(); ++i) {
    ProjectObject* tile = TileAt(i);
    if (tile == nullptr) continue;
    const ProjectMetaSelection& row = projectMetas[RowAt(i)];
    ApplySelectionToObject(i, row.isSelected);
    tile->Setup(
        row.projectMeta,
        [self] {
          if (self) self->OnTileLongPress();
        },
        [self, i] {
          if (self) self->OnTileClick(i);
        });
    tile->SetAlpha(1);
  }
}

void ScoreProjectSceneController::OnTileLongPress() {
  // Only flips the toggle; the change of mode itself is made in OnSelectButtonToggle.
  if (interactionMode == ProjectInteractionMode::Usage && selectionModeToggle) selectionModeToggle->set_isOn(true);
}

void ScoreProjectSceneController::OnTileClick(size_t index) {
  // Guards against a click from a tile whose number no longer has a row.
  if (index >= projectMetas.size()) return;
  switch (interactionMode) {
    case ProjectInteractionMode::Selection: {
      ProjectMetaSelection& row = projectMetas[RowAt(index)];
      row.isSelected = !row.isSelected;
      ApplySelectionToObject(index, row.isSelected);
      ChangeStateOfSelectionOptionsButtons(AnySelected());
      break;
    }
    case ProjectInteractionMode::Usage: LoadProjectScore(projectMetas[RowAt(index)].projectMeta); break;
    case ProjectInteractionMode::LongPress: break;
  }
}

// Takes a tile number, not a row number. Being selected outweighs the mode; an unselected tile is
// highlighted in selection mode to show that it can be picked.
void ScoreProjectSceneController::ApplySelectionToObject(size_t index, bool isSelected) {
  ProjectObject* tile = TileAt(index);
  if (tile == nullptr) return;
  if (isSelected) tile->SetSelected(ProjectObject::SelectionType::Selected);
  else if (interactionMode == ProjectInteractionMode::Selection) tile->SetSelected(ProjectObject::SelectionType::Highlighted);
  else tile->SetSelected(ProjectObject::SelectionType::Normal);
}

void ScoreProjectSceneController::OnSelectButtonToggle(bool isOn) {
  if (isOn) {
    interactionMode = ProjectInteractionMode::Selection;
    for (size_t i = 0; i < projectMetas.size(); ++i) ApplySelectionToObject(i, projectMetas[i].isSelected);
  } else {
    // The mode goes back first, so that deselecting paints the tiles Normal and not Highlighted.
    interactionMode = ProjectInteractionMode::Usage;
    DeselectAllProjects();
  }
}

void ScoreProjectSceneController::DeselectAllProjects() {
  for (size_t i = 0; i < projectMetas.size(); ++i) {
    projectMetas[i].isSelected = false;
    ApplySelectionToObject(i, false);
  }
  ChangeStateOfSelectionOptionsButtons(false);
}

bool ScoreProjectSceneController::AnySelected() const {
  for (const auto& row : projectMetas) {
    if (row.isSelected) return true;
  }
  return false;
}

// The button for a new score and the three for the selection take turns: one group is shown while
// the other is hidden. Missing objects are skipped.
void ScoreProjectSceneController::ChangeStateOfSelectionOptionsButtons(bool areProjectsSelected) {
  auto show = [](const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
  };
  show(newScoreButtonObject, !areProjectsSelected);
  show(deleteButtonObject, areProjectsSelected);
  show(duplicateButtonObject, areProjectsSelected);
  show(renameButtonObject, areProjectsSelected);
}

// Returns copies, which stay valid when a refresh clears the rows. They come in ascending order
// even if the display is reversed, so the first one, which the rename dialog compares the others
// with, need not be the topmost tile.
std::vector<ProjectMeta> ScoreProjectSceneController::SelectedProjects() const {
  std::vector<ProjectMeta> selected;
  for (const auto& row : projectMetas) {
    if (row.isSelected) selected.push_back(row.projectMeta);
  }
  return selected;
}

}  // namespace melodeck
