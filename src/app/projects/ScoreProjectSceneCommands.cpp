/*
 * Carries out the commands of the projects screen: opening, deleting, duplicating, re-titling,
 * creating and importing. Delete, duplicate and rename copy the selected projects before their
 * dialog opens, and the confirm callback works on that copy through ScoreProjectManager. Changes
 * reach the tiles through a full Refresh, which reloads the list from the store and also ends
 * selection mode. Opening a project goes through a static path that is set before the scene
 * changes.
 */
#include <exception>
#include <memory>

#include "app/projects/ScoreProjectSceneController.h"
#include "editing/MessageFormat.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "engine/core/YieldInstruction.h"
#include "engine/io/IOException.h"
#include "engine/log/Debug.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/Overlord.h"
#include "score/projects/ProjectManagerException.h"
#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

namespace {

// Strips blanks, tabs and line breaks from both ends: "  Ode \n" gives "Ode". Text without any
// other character returns early, since substr would throw on npos as its start.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void ShowStoreError(const ProjectManagerException& e) { InformationDialog::Create(e.what()); }

// Asks about the selection: with one project by its title, with several by their count.
template <class OnConfirm>
void AskAboutSelection(const std::vector<ProjectMeta>& selected, const std::string& oneId, const std::string& severalId,
                       ConfirmLook look, OnConfirm onConfirm) {
  // The first project is read only when there is exactly one; an empty selection takes the other
  // branch and asks about 0 projects.
  const std::string question = selected.size() == 1
                                   ? MessageFormat::Format(Language::Get(oneId), selected.front().Title.value_or(""))
                                   : MessageFormat::Format(Language::Get(severalId), selected.size());
  ConfirmationDialog::Create(question, Dialog::Action(std::move(onConfirm)), {}, std::nullopt, std::nullopt, look);
}

}  // namespace

void ScoreProjectSceneController::LoadProjectScore(const ProjectMeta& projectMeta) {
  // Set before the load begins, because the call itself passes on only the scene and not the
  // project.
  Overlord::ProjectScorePath = projectMeta.ScoreFilePath;
  SceneLoader::LoadScene(SceneId::Melodeck, false, 0.15f, 0.4f);
}

void ScoreProjectSceneController::OnDeleteButtonClick() {
  const std::vector<ProjectMeta> selected = SelectedProjects();
  engine::Ref<ScoreProjectSceneController> self(this);
  AskAboutSelection(selected, "question-really-delete-project", "question-really-delete-projects", ConfirmLook::Danger, [self, selected] {
    // The answer comes later, when the screen may be gone; the reference then tests false and
    // nothing is deleted.
    if (!self) return;
    // Whatever was deleted before a failure is gone: the list shows what is left.
    try {
      ScoreProjectManager::DeleteProjects(selected);
    } catch (const ProjectManagerException& e) {
      ShowStoreError(e);
    } catch (const engine::IOException& e) {
      engine::Debug::LogWarning(e.what());
      InformationDialog::Create(Language::Get("msg-error-delete-projects"));
    }
    self->Refresh(RefreshType::All);
    self->StartRoutine(self->CorrectScrollAfterDelete());
  });
}

// Fewer tiles make the content shorter, which can leave the view at or past its lower end. The
// position is read only after the next frame has ended, when the layout has had time to follow.
// Anything below 0.001 is then set to exactly 0, the bottom: -0.2 becomes 0, while 0.4 stays.
engine::Routine ScoreProjectSceneController::CorrectScrollAfterDelete() {
  co_yield nullptr;
  co_yield engine::WaitForEndOfFrame{};
  if (scrollRect && scrollRect->verticalNormalizedPosition() < 0.001f) scrollRect->set_verticalNormalizedPosition(0);
}

void ScoreProjectSceneController::OnDuplicateButtonClick() {
  const std::vector<ProjectMeta> selected = SelectedProjects();
  engine::Ref<ScoreProjectSceneController> self(this);
  AskAboutSelection(selected, "question-really-duplicate-project", "question-really-duplicate-projects", ConfirmLook::Primary, [self, selected] {
    if (!self) return;
    try {
      ScoreProjectManager::DuplicateProjects(selected);
    } catch (const ProjectManagerException& e) {
      ShowStoreError(e);
      return;
    }
    self->Refresh(RefreshType::All);
  });
}

void ScoreProjectSceneController::OnRenameButtonClick() {
  const std::vector<ProjectMeta> selected = SelectedProjects();
  if (selected.empty()) return;
  // Shown in a field whose values differ, and compared with on confirming to tell that the field
  // was left alone.
  const std::string several = "<" + Language::Get("multiple-values") + ">";
  const ProjectMeta& first = selected.front();
  std::string name = first.Title.value_or("");
  std::string author = first.Author.value_or("");
  std::optional<std::string> colour = first.HexColor;
  // Every project against the first, field by field: a shown value is common to them all.
  bool mixedColours = false;
  for (size_t i = 1; i < selected.size(); ++i) {
    if (selected[i].Title.value_or("") != first.Title.value_or("")) name = several;
    if (selected[i].Author.value_or("") != first.Author.value_or("")) author = several;
    if (selected[i].HexColor != first.HexColor) mixedColours = true;
  }
  // The empty text shows the several-colours picture.
  if (mixedColours) colour = std::string();

  // The callback needs the dialog that Create has yet to return. Both share this holder, which is
  // filled by the assignment below, before the user can confirm.
  auto dialog = std::make_shared<engine::Ref<ScoreInfoDialog>>();
  engine::Ref<ScoreProjectSceneController> self(this);
  *dialog = ScoreInfoDialog::Create(
      name, author, colour,
      [self, dialog, selected, name, author, colour, mixedColours] {
        if (!self || !*dialog) return;
        const std::string title = (*dialog)->ScoreTitleNewText();
        const std::string newAuthor = (*dialog)->ScoreAuthorNewText();
        const std::optional<std::string> chosen = (*dialog)->HexColor();
        for (ProjectMeta project : selected) {
          // Trimming serves the comparison only; a new title is stored as typed. With titles "A"
          // and "B" the untouched placeholder leaves both, while typing "C" renames both to "C". A
          // blank title keeps the old one, but an author that has been emptied is taken over as
          // empty.
          const std::string keptTitle = Trimmed(title).empty() || Trimmed(title) == name ? project.Title.value_or("") : title;
          const std::string keptAuthor = Trimmed(newAuthor) == author ? project.Author.value_or("") : newAuthor;
          // Projects of several colours keep their own unless a colour was chosen.
          const bool keepColour = chosen == colour || (mixedColours && !chosen);
          // Where all projects share a colour, choosing none is a change as well: the empty
          // optional is passed on and replaces it.
          const std::optional<std::string> keptColour = keepColour ? project.HexColor : chosen;
          try {
            ScoreProjectManager::RenameProjectAuthorAndTitleAndChangeColor(project, keptTitle, keptAuthor, keptColour);
          } catch (const ProjectManagerException& e) {
            // Caught inside the loop, so a failure with one project does not keep the others from
            // being changed.
            ShowStoreError(e);
          } catch (const std::exception& e) {
            engine::Debug::LogWarning(e.what());
          }
        }
        self->Refresh(RefreshType::All);
      },
      {});
}

void ScoreProjectSceneController::OnNewScoreButtonClick() {
  // The default settings are loaded ahead of the dialog and so also before CreateNewScore makes
  // the score.
  ScoreSettings::LoadDefault();
  engine::Ref<ScoreProjectSceneController> self(this);
  NewScoreDialog::Create(
      ScoreConfigData{},
      [self](const ScoreConfigData& data) {
        if (self) self->CreateNewScore(data);
      },
      {});
}

// The score is saved before it is opened because opening needs the file path in the returned meta.
// A store error in either step skips the opening and leaves the user on the list.
void ScoreProjectSceneController::CreateNewScore(const ScoreConfigData& data) {
  try {
    ScorePtr score = ScoreProjectManager::CreateEmptyScore(data);
    const ProjectMeta meta = ScoreProjectManager::SaveProject(*score, std::nullopt);
    LoadProjectScore(meta);
  } catch (const ProjectManagerException& e) {
    ShowStoreError(e);
  }
}

// The refresh follows a failed save too, so the list shows the store's state either way. It also
// drops the current selection.
void ScoreProjectSceneController::OnScoreImported(const ScorePtr& score) {
  if (!score) return;
  ScoreSettings::LoadDefault();
  try {
    (void)ScoreProjectManager::SaveProject(*score, std::nullopt);
  } catch (const ProjectManagerException& e) {
    ShowStoreError(e);
  }
  Refresh(RefreshType::All);
}

}  // namespace melodeck
