/*
 * Opens the projects screen on projects made by the test and gives short ways to read and touch
 * its tiles. The base class starts the app first, then this constructor puts its own language and
 * settings over what the initializer left. A test adds projects, calls Open, and then uses the
 * tile helpers, which go through the controller's static instance and so need Open to have run.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/projects/ProjectObject.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/settings/UserSettings.h"
#include "score/projects/ScoreProjectManager.h"
#include "app/support/AppFixture.h"

namespace app_test {

// The projects screen over a fixture of project folders, in English, with settings that have
// already seen the first start (unless a test clears them).
class ProjectsScreenFixture : public AppFixture {
 public:
  using Controller = melodeck::ScoreProjectSceneController;

  explicit ProjectsScreenFixture(Options options = {}) : AppFixture(options) {
    melodeck::Language::Load(melodeck::LanguageZone::en_gb, true);
    auto settings = melodeck::UserSettings::GetDefault();
    settings->SetLanguage(melodeck::LanguageZone::en_gb);
    // With these events marked as seen, a test starts from the projects it added itself. One that
    // wants the first start must clear them before Open.
    settings->UniqueEvents = {"didSeeScoreManagerQuickStart", "hasCreatedDefaultScore"};
    melodeck::UserSettings::Active = settings;
  }

  // A project saved through the store; its score file last changed `minutesAgo` minutes ago.
  melodeck::ProjectMeta AddProject(const std::string& title, const std::string& author, const std::optional<std::string>& color,
                                   int minutesAgo = 0) {
    melodeck::ScoreConfigData data;
    data.Title = title;
    data.PieceAuthor = author;
    data.HexColor = color;
    melodeck::ScorePtr score = melodeck::ScoreProjectManager::CreateEmptyScore(data);
    melodeck::ProjectMeta meta = melodeck::ScoreProjectManager::SaveProject(*score, std::nullopt);
    // The extra hour is the same for all projects, so their order by age holds: 5 puts the file 65
    // minutes back, 0 puts it 60 minutes back.
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo) - std::chrono::hours(1);
    // Must follow the save, which writes the file and would set its time to now.
    std::filesystem::last_write_time(meta.ScoreFilePath, when);
    return meta;
  }

  // Loads the screen and runs its start.
  Controller& Open() {
    engine::SceneManager::LoadSceneAsync("Project Manager");
    // The controller appears only once frames have run, so this waits up to 10 of them for it. The
    // three further frames let its start finish before the reference is handed out.
    for (int i = 0; i < 10 && Controller::instance() == nullptr; ++i) Step();
    Step(3);
    return *Controller::instance();
  }
  [[nodiscard]] static Controller& screen() { return *Controller::instance(); }

  [[nodiscard]] static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    // Goes by tile index, so the result shows the current sort order and can be compared with an
    // expected list.
    for (size_t i = 0; i < screen().TileCount(); ++i) titles.push_back(screen().TileAt(i)->Title->text());
    return titles;
  }
  [[nodiscard]] static melodeck::ProjectObject& Tile(size_t index) { return *screen().TileAt(index); }
  // Finds the first tile with exactly this title; of two projects with the same title, the later
  // one can be reached only by index. A missing title throws with its name, so the test fails with
  // a readable message.
  [[nodiscard]] static melodeck::ProjectObject& Tile(const std::string& title) {
    for (size_t i = 0; i < screen().TileCount(); ++i) {
      if (screen().TileAt(i)->Title->text() == title) return *screen().TileAt(i);
    }
    throw std::out_of_range("no tile " + title);
  }
  // The tint of a tile's selection look.
  [[nodiscard]] static engine::Color Look(const melodeck::ProjectObject& tile) { return tile.Button->targetGraphic->color(); }

  void LongPress(const engine::GameObject& object) {
    const engine::Vector2 at = Centre(object);
    engine::Touch touch;
    touch.position = at;
    touch.phase = engine::TouchPhase::Began;
    // The list holds a copy of the touch, so each change of phase has to be stored again before
    // the next step.
    input->touches = {touch};
    Step();
    touch.phase = engine::TouchPhase::Stationary;
    input->touches = {touch};
    // Holds the finger still for 36 frames, between one frame for the start and one for the end.
    StepFor(0.6f);
    touch.phase = engine::TouchPhase::Ended;
    input->touches = {touch};
    Step();
    input->touches.clear();
    // One more frame without touches, so the next gesture starts from a clean state.
    Step();
  }
  void CtrlClick(const engine::GameObject& object) {
    // The key stays held over all three frames of the click and is dropped after the last, so the
    // next step no longer sees it.
    input->held.insert(engine::KeyCode::LeftControl);
    Click(object);
    input->held.erase(engine::KeyCode::LeftControl);
  }
  // The open dialog of type T, past its opening.
  template <class T>
  T* OpenDialog() {
    Step(40);
    return engine::GameObject::FindObjectOfType<T>();
  }
  // An empty reference counts as not shown. Only the object's own flag is read, so an inactive
  // parent makes no difference.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
};

}  // namespace app_test
