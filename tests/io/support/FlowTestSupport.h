#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editing/dialogs/ExportChoiceDialog.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/dialogs/InformationDialog_WithoutInteraction.h"
#include "framework/settings/UserSettings.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/support/FileBrowserTestSupport.h"
#include "score/settings/ScoreSettings.h"

namespace flow_test {

// The file browser's fixture with the app's default labels, fresh user and display settings,
// and helpers that answer the flows' dialogs as a user would.
class FlowFixture : public filebrowser_test::FileBrowserFixture {
 public:
  FlowFixture() {
    melodeck::ConfirmationDialog::GetDefaultConfirmText = [] { return melodeck::Language::Get("yes"); };
    melodeck::ConfirmationDialog::GetDefaultCancelText = [] { return melodeck::Language::Get("no"); };
    melodeck::InformationDialog::GetDefaultConfirmText = [] { return melodeck::Language::Get("ok"); };
    melodeck::UserSettings::Active = melodeck::UserSettings::GetDefault();
    // The defaults of a first run choose Chinese; these tests read the English texts.
    melodeck::UserSettings::Active->SetLanguage(melodeck::LanguageZone::en_gb);
    melodeck::Language::Load(melodeck::LanguageZone::en_gb, true);
    melodeck::ScoreSettings::Active = settings;
    settings->SetUseNoteColors(false);
    settings->SetUseNoteFaces(false);
  }
  ~FlowFixture() {
    melodeck::ConfirmationDialog::GetDefaultConfirmText = nullptr;
    melodeck::ConfirmationDialog::GetDefaultCancelText = nullptr;
    melodeck::InformationDialog::GetDefaultConfirmText = nullptr;
    melodeck::UserSettings::Active.reset();
    melodeck::ScoreSettings::Active = std::make_shared<melodeck::ScoreSettings>();
  }

  // The browser on top, when one is showing.
  static melodeck::FileBrowserDialog* Browser() {
    for (auto* browser : engine::GameObject::FindObjectsOfType<melodeck::FileBrowserDialog>()) {
      if (browser->isShowing()) return browser;
    }
    return nullptr;
  }
  // Goes to `folder`, types `name` and confirms; then waits for the work and the notices.
  void ConfirmIn(const std::filesystem::path& folder, const std::string& name) {
    melodeck::FileBrowserDialog* browser = Browser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->OpenDirectory(folder.string()));
    browser->fileNameInputField->set_text(name);
    Click(*browser->confirmButton);
    Step(60);
  }
  // Answers the question on top.
  void Answer(bool yes) {
    melodeck::ConfirmationDialog* question = engine::GameObject::FindObjectOfType<melodeck::ConfirmationDialog>();
    ASSERT_NE(question, nullptr);
    Click(yes ? *question->ConfirmButton : *question->CancelButton);
    Step(60);
  }
  // Dismisses every message on top.
  void Dismiss() {
    for (auto* info : engine::GameObject::FindObjectsOfType<melodeck::InformationDialog>()) {
      if (info->isShowing()) Click(*info->ConfirmButton);
    }
    Step(40);
  }
  // Chooses the export type's button in the export choice dialog.
  void Choose(melodeck::ExportType type) {
    Open();
    auto* choice = engine::GameObject::FindObjectOfType<melodeck::ExportChoiceDialog>();
    ASSERT_NE(choice, nullptr);
    Click(*choice->exportChoiceButtons.at(static_cast<size_t>(type)));
    Step(60);
  }
  static bool Waiting() {
    for (auto* wait : engine::GameObject::FindObjectsOfType<melodeck::InformationDialog_WithoutInteraction>()) {
      if (wait->isShowing()) return true;
    }
    return false;
  }
  // The user's settings as saved, empty when they were not.
  static std::string SavedSettings() {
    const auto path = melodeck::UserSettings::UserFilePath(melodeck::UserSettings::Active->Name);
    return std::filesystem::exists(path) ? engine::FileSystem::ReadAllText(path) : std::string();
  }

  std::shared_ptr<melodeck::ScoreSettings> settings = std::make_shared<melodeck::ScoreSettings>();
};

}  // namespace flow_test
