// The file browser's folders: opening, listing, filtering, sorting and drawing the list, and
// moving between folders.
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/io/AccessDeniedException.h"
#include "engine/io/DirectoryListing.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserNames.h"
#include "io/filebrowser/FileBrowserSorting.h"

namespace melodeck {

namespace fs = std::filesystem;

namespace {

// "/a/b/" and "/a/./b" as "/a/b", with links resolved: a link to its own folder (or to one
// above) opens that folder instead of one more level of the same.
fs::path FolderPath(const fs::path& folder) {
  std::error_code error;
  fs::path path = fs::canonical(folder, error);
  // canonical() fails when the path can't be resolved, for instance when part of it is missing;
  // the path is then only tidied as text, with links left in.
  if (error) path = fs::absolute(folder, error).lexically_normal();
  if (error) path = folder.lexically_normal();
  // lexically_normal() keeps a trailing slash, so "/a/b/" has an empty file name and its parent
  // path is "/a/b". The root has no file name either and must stay as it is.
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
  return path;
}

// The parent path of "/" is "/" itself, so has_parent_path() alone would hold at the root and a
// climb through the parents would not end.
bool HasParent(const fs::path& folder) { return folder != folder.root_path() && folder.has_parent_path(); }

std::string CurrentLanguage() {
  return Language::IsInitialized() ? LanguageTypeExtensions::ToZoneName(Language::CurrentZone()) : std::string("en-GB");
}

}  // namespace

bool FileBrowserDialog::OpenDirectory(const std::string& path) {
  if (path.empty() || !engine::FileSystem::IsDirectory(path)) return false;
  OpenFolder(path);
  return true;
}

// True means that the folder was there and is now the current one, even if access to it is denied.
// On false the current folder is listed again, which may itself move to an ancestor. The history
// is left to the callers, so that going back and forward adds no entries.
bool FileBrowserDialog::OpenFolder(const fs::path& folder) {
  if (!engine::FileSystem::IsDirectory(folder)) {
    RefreshCurrentDirectory(false);
    UpdateUpButton();
    return false;
  }
  currentDirectory_ = FolderPath(folder);
  if (pathInputField) pathInputField->SetTextWithoutNotify(currentDirectory_.string());
  bool accessDenied = false;
  try {
    // Probe comes before the watcher: when it throws, Watch is skipped and the catch blocks decide
    // what the refresh is told.
    engine::DirectoryListing::Probe(currentDirectory_);
    if (fileSystemWatcher_ && fileSystemWatcher_->Watch(currentDirectory_)) fileSystemWatcher_->SetEnabled(true);
  } catch (const engine::AccessDeniedException&) {
    accessDenied = true;
  } catch (const std::exception&) {
    // Listing reports it.
  }
  RefreshCurrentDirectory(accessDenied);
  UpdateUpButton();
  return true;
}

// Passing true skips the listing and shows the denied state; passing false tries to list and may
// still end up denied.
void FileBrowserDialog::RefreshCurrentDirectory(bool accessDenied) {
  std::string failure;
  if (!accessDenied) {
    if (!currentDirectory_.empty() && !engine::FileSystem::IsDirectory(currentDirectory_)) {
      // The folder went: show the nearest one still there (its parent may have gone too).
      fs::path ancestor = currentDirectory_;
      while (HasParent(ancestor) && !engine::FileSystem::IsDirectory(ancestor)) ancestor = ancestor.parent_path();
      // With "/a/b/c" current and "/a/b" deleted, the climb stops at "/a". OpenFolder then runs a
      // complete refresh for it, so this one has to return. That inner refresh finds its folder
      // present and lists it.
      if (engine::FileSystem::IsDirectory(ancestor)) {
        OpenFolder(ancestor);
        return;
      }
    }
    std::vector<engine::FileSystemEntry> entries;
    try {
      engine::DirectoryListing::List(currentDirectory_, entries);
    } catch (const engine::AccessDeniedException&) {
      accessDenied = true;
    } catch (const std::exception& e) {
      failure = e.what();
    }
    currentDirectory_Infos_.clear();
    for (engine::FileSystemEntry& entry : entries) {
      if (entry.Has(engine::FileAttributes::Hidden) || entry.Has(engine::FileAttributes::System)) continue;
      // Folders skip the extension filter, otherwise they could not be browsed while a filter is
      // set.
      if (entry.IsDirectory() || IsExtensionAllowed(entry)) currentDirectory_Infos_.push_back(std::move(entry));
    }
  }
  accessDenied_ = accessDenied;
  if (accessDenied) currentDirectory_Infos_.clear();
  if (accessDeniedText && accessDeniedText->activeSelf() != accessDenied) accessDeniedText->SetActive(accessDenied);
  // Sorting has to come before drawing, since line i shows entry i.
  if (header) SortContentDataBy(header->CurrentColumnType(), header->CurrentSortType());
  RefreshContentUI(true, true);
  if (!failure.empty()) engine::Debug::LogError(failure);
}

bool FileBrowserDialog::IsExtensionAllowed(const engine::FileSystemEntry& info) const {
  return FileBrowserNames::IsExtensionAllowed(info.Extension, CurrentFilter());
}

void FileBrowserDialog::SortContentDataBy(FileBrowserColumnType columnType, SortType sortType) {
  FileBrowserSorting::Sort(currentDirectory_Infos_, columnType, sortType, NameCollation(CurrentLanguage()));
}

// Leaves the selection index and the scroll position alone. Sorting moves entries between lines,
// so the same index may stand for another entry afterwards.
void FileBrowserDialog::SortAndRedrawKeepingPlace(FileBrowserColumnType columnType, SortType sortType) {
  SortContentDataBy(columnType, sortType);
  RefreshContentUI(false, false);
}

void FileBrowserDialog::SetSortType(FileBrowserColumnType columnType, SortType sortType) {
  // The header keeps the order, and RefreshCurrentDirectory reads it from there, so later listings
  // are sorted the same way.
  if (header) header->SetSortType(columnType, sortType);
  SortAndRedrawKeepingPlace(columnType, sortType);
}

void FileBrowserDialog::RefreshContentUI(bool resetSelection, bool resetViewport) {
  if (!contentTransform) return;
  engine::GameObject& content = contentTransform->gameObject();
  // The content stays inactive until the lines are done; a return added before it is switched on
  // again would leave the list hidden.
  content.SetActive(false);
  for (size_t i = 0; i < currentDirectory_Infos_.size(); ++i) {
    if (i >= fileBrowserLines.size()) {
      if (!lineTemplate) break;
      engine::GameObject* made = engine::GameObject::Instantiate(lineTemplate->gameObject(), contentTransform.get());
      auto* line = made->GetComponent<FileBrowserLine>();
      fileBrowserLines.emplace_back(line);
      ConnectLine(*line);
    }
    FileBrowserLine* line = fileBrowserLines[i].get();
    if (line == nullptr) continue;
    line->SetInfo(currentDirectory_Infos_[i], icons);
    if (!line->gameObject().activeSelf()) line->gameObject().SetActive(true);
  }
  for (size_t i = currentDirectory_Infos_.size(); i < fileBrowserLines.size(); ++i) {
    if (fileBrowserLines[i] && fileBrowserLines[i]->gameObject().activeSelf()) fileBrowserLines[i]->gameObject().SetActive(false);
  }
  if (resetSelection) {
    // Goes through the hidden lines too, so that none comes back selected when a longer folder
    // reuses it.
    for (const auto& line : fileBrowserLines) {
      if (line) line->SetSelected(false);
    }
    listSelection_.Set(0);
  }
  content.SetActive(true);
  if (resetViewport) StartRoutine(ResetViewport());
}

engine::Routine FileBrowserDialog::ResetViewport() {
  // The first pair makes both sliders report a change.
  if (verticalSlider) verticalSlider->set_value(0);
  if (horizontalSlider) horizontalSlider->set_value(1);
  if (verticalSlider) verticalSlider->set_value(1);
  if (horizontalSlider) horizontalSlider->set_value(0);
  // Again once the layout has been rebuilt: a browser made this frame is laid out at the end of
  // the next one. The values are reported as changes also when the sliders show them already,
  // since the list was placed before its size was known.
  co_yield nullptr;
  co_yield nullptr;
  if (verticalSlider) {
    // A slider already at 1 would see no change, so it is first moved to 0 silently and then set
    // to 1 with a report.
    verticalSlider->SetValueWithoutNotify(0);
    verticalSlider->set_value(1);
  }
  if (horizontalSlider) {
    horizontalSlider->SetValueWithoutNotify(1);
    horizontalSlider->set_value(0);
  }
}

void FileBrowserDialog::UpdateUpButton() {
  if (upButton) upButton->set_interactable(HasParent(currentDirectory_));
}

void FileBrowserDialog::UpdateHistoryButtons() {
  if (backButton) backButton->set_interactable(directoryHistory_.CanGoBack());
  if (forwardButton) forwardButton->set_interactable(directoryHistory_.CanGoForward());
}

void FileBrowserDialog::AddToHistory() {
  // Stores the current folder, so it must follow a successful OpenFolder; the entry is then the
  // resolved path, not the one typed or clicked.
  directoryHistory_.Add(currentDirectory_);
  UpdateHistoryButtons();
}

void FileBrowserDialog::OnUpButtonClick() {
  if (HasParent(currentDirectory_) && OpenFolder(currentDirectory_.parent_path())) AddToHistory();
}

void FileBrowserDialog::OnBackButtonClick() {
  if (directoryHistory_.CanGoBack()) {
    const fs::path folder = directoryHistory_.Back();
    // The history has already moved to this entry. If its folder is gone, the entry is dropped so
    // that the buttons don't lead there again.
    if (!OpenFolder(folder)) directoryHistory_.RemoveCurrent();
  }
  UpdateHistoryButtons();
}

void FileBrowserDialog::OnForwardButtonClick() {
  if (directoryHistory_.CanGoForward()) {
    const fs::path folder = directoryHistory_.Forward();
    if (!OpenFolder(folder)) directoryHistory_.RemoveCurrent();
  }
  UpdateHistoryButtons();
}

void FileBrowserDialog::OnPathEndEdit(const std::string& value) {
  // Ending the edit without a change must neither reopen the folder nor add it to the history.
  // Text that names no folder is replaced by the current path.
  if (value == currentDirectory_.string()) return;
  if (engine::FileSystem::IsDirectory(value)) {
    OpenFolder(value);
    AddToHistory();
  } else if (pathInputField) {
    pathInputField->SetTextWithoutNotify(currentDirectory_.string());
  }
}

bool FileBrowserDialog::OpenDirectoryOfLine(const FileBrowserLine& line) {
  // When the line's folder has vanished, OpenFolder lists the current one again and nothing goes
  // into the history.
  if (!line.DirectoryInfo() || !OpenFolder(line.DirectoryInfo()->FullName)) return false;
  AddToHistory();
  return true;
}

void FileBrowserDialog::OnLineClick(FileBrowserLine* line) {
  if (line != nullptr) SelectLine(*line);
}

void FileBrowserDialog::OnLineDoubleClick(FileBrowserLine* line) {
  if (line == nullptr) return;
  if (line->DirectoryInfo()) {
    OpenDirectoryOfLine(*line);
  } else if (line->FileInfo() && line->IsSelected()) {
    OnConfirmButtonClick();
  }
}

void FileBrowserDialog::OnFilterChanged(int index) {
  // Entries the previous filter refused were not kept, so the folder has to be read again.
  RefreshCurrentDirectory(false);
  if (isExport_ && fileNameInputField) {
    const std::string name = FileBrowserNames::ChangeExtension(fileNameInputField->text(), CurrentFilter());
    // Sets the text only when the extension really changed it, which spares the field a needless
    // update.
    if (name != fileNameInputField->text()) fileNameInputField->set_text(name);
  }
}

}  // namespace melodeck
