#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editing/dialogs/support/DialogTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/InformationDialog.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserTemplate.h"
#include "support/TempDir.h"

namespace filebrowser_test {

// A confirmation the test keeps: the path and the completion callback the browser handed over.
struct Confirmed {
  std::string path;
  melodeck::FileBrowserDialog::Done done;
};

// The dialog fixture with the file browser's template and a temporary folder to browse.
class FileBrowserFixture : public dialog_test::DialogFixture {
 public:
  FileBrowserFixture() { melodeck::FileBrowserTemplate::Register(); }

  // Opens the browser on `folder` (the temporary folder when empty) and waits until it is open.
  melodeck::FileBrowserDialog* OpenBrowser(bool isExport, std::vector<melodeck::ExtensionFilter> filters,
                                           std::optional<std::string> defaultName = std::nullopt, std::filesystem::path folder = {}) {
    melodeck::FileBrowserDialog::Options options;
    options.isExport = isExport;
    options.onConfirm = [this](const std::string& path, const melodeck::FileBrowserDialog::Done& done) {
      confirmed.push_back({path, done});
    };
    options.startingPath = (folder.empty() ? dir.path() : folder).string();
    options.defaultFileName = std::move(defaultName);
    options.extensionFilters = std::move(filters);
    melodeck::FileBrowserDialog::Create(std::move(options));
    Open();
    return engine::GameObject::FindObjectOfType<melodeck::FileBrowserDialog>();
  }

  void Write(const std::string& name, const std::string& contents = "x") {
    engine::FileSystem::WriteAllTextAtomic(dir.path() / name, contents);
  }

  static std::vector<std::string> Listed(const melodeck::FileBrowserDialog& browser) {
    std::vector<std::string> names;
    for (const auto& entry : browser.currentDirectory_Infos()) names.push_back(entry.Name);
    return names;
  }

  // The text of the information or confirmation dialog on top, empty without one.
  static std::string ShownMessage() {
    for (auto* info : engine::GameObject::FindObjectsOfType<melodeck::InformationDialog>()) {
      if (info->isShowing() && info->Text() != nullptr) return info->Text()->text();
    }
    for (auto* question : engine::GameObject::FindObjectsOfType<melodeck::ConfirmationDialog>()) {
      if (question->isShowing() && question->questionText) return question->questionText->text();
    }
    return {};
  }

  testing_support::TempDir dir;
  std::vector<Confirmed> confirmed;
};

}  // namespace filebrowser_test
