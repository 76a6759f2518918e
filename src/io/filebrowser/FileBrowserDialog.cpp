/*
 * Lets the user pick a path to read or write and hands it to a callback. Create first waits
 * briefly for storage permission if it is missing; SetupBrowser then fills the fields, opens the
 * first folder and connects the events. A confirm checks access, the name and a clash with an
 * existing file before EndOnConfirmButtonClick passes the path on. The dialog stays open until the
 * callback reports success, which a routine picks up. A folder watcher asks for a refresh through
 * a flag that Update reads and clears.
 */
#include "io/filebrowser/FileBrowserDialog.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/io/AccessDeniedException.h"
#include "engine/io/DirectoryListing.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/dialogs/InformationDialog_WithoutInteraction.h"
#include "io/filebrowser/FileBrowserNames.h"
#include "io/filebrowser/PlaceholderText.h"
#include "io/filebrowser/StoragePermission.h"

namespace melodeck {

namespace fs = std::filesystem;

namespace {

// Hosts the permission wait; it lives across dialogs and scenes and goes when the wait ends.
class PermissionWaitHost : public engine::Component {};

// The parameters are taken by value because a coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first yield.
engine::Routine WaitForPermission(std::string permission, float timeout, std::function<void()> make, engine::Ref<Dialog> waiting,
                                  engine::Ref<engine::GameObject> host) {
  const float start = engine::EngineService::time();
  co_yield nullptr;
  for (;;) {
    const bool granted = StoragePermission::Current().IsGranted(permission);
    // Goes on after the timeout even without the permission, so the browser opens either way and a
    // refused request cannot leave the user waiting.
    if (granted || engine::EngineService::time() - start >= timeout) {
      // The reference is tested because the waiting dialog may have gone in the meantime.
      if (waiting) waiting->Close();
      make();
      // Destroyed last, as this routine runs on the host.
      if (host) engine::Object::Destroy(host.get());
      co_return;
    }
    co_yield nullptr;
  }
}

// The documents folder of the XDG user directories, when the user has one.
std::optional<fs::path> XdgDocumentsFolder(const fs::path& home) {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // An empty variable counts as unset, as the XDG rules have it. A missing file is no error: the
  // loop reads no line and the result is empty.
  const fs::path config = configHome != nullptr && *configHome != '\0' ? fs::path(configHome) : home / ".config";
  std::ifstream file(config / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(file, line)) {
    // Only a line that starts with the key counts, which also skips comment lines; the first such
    // line decides.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With the home folder /home/me, the line XDG_DOCUMENTS_DIR="$HOME/Documents" loses its quotes
    // above and becomes /home/me/Documents here; 5 is the length of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    // A relative path has no defined base, so it is treated as no documents folder.
    if (value.empty() || value.front() != '/') return std::nullopt;
    return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

void FileBrowserDialog::Create(Options options) {
  // make is copied into the event handler and the routine, and the copies share this one Options
  // object, which stays alive until the last of them is gone.
  auto shared = std::make_shared<Options>(std::move(options));
  std::function<void()> make = [shared] { Create_Internal(shared); };
  if (StoragePermission::Current().IsGranted(StoragePermissionName)) {
    make();
    return;
  }
  auto* waiting = InformationDialog_WithoutInteraction::Create(Language::Get("waiting-for-permission"));
  engine::Ref<Dialog> waitingRef(waiting);
  // The request waits for the end of the opening animation, so the waiting text is on screen
  // before the permission is asked for.
  waiting->OnEndOpenAnimation.Add([waitingRef, make] {
    StoragePermission::Current().Request(StoragePermissionName);
    auto* host = engine::GameObject::Create("File Browser Permission Wait");
    engine::DontDestroyOnLoad(host);
    host->AddComponent<PermissionWaitHost>()->StartRoutine(
        WaitForPermission(StoragePermissionName, 0.5f, make, waitingRef, engine::Ref<engine::GameObject>(host)));
  });
}

void FileBrowserDialog::Create_Internal(const std::shared_ptr<Options>& options) {
  auto* dialog = Dialog::Create<FileBrowserDialog>(TemplatePath, {}, options->onCancel, true, 1);
  // Must be settled before SetupBrowser, which puts the name into the input field. An export
  // starts with the translated "new-file", an import with an empty name.
  if (!options->defaultFileName) options->defaultFileName = options->isExport ? Language::Get("new-file") : std::string();
  dialog->isExport_ = options->isExport;
  dialog->onConfirm_ = options->onConfirm;
  dialog->SetupBrowser(*options);
  if (options->confirmTextID && dialog->confirmButtonLocalized) dialog->confirmButtonLocalized->SetID(*options->confirmTextID);
  if (options->cancelTextID && dialog->cancelButtonLocalized) dialog->cancelButtonLocalized->SetID(*options->cancelTextID);
}

void FileBrowserDialog::SetupBrowser(Options& options) {
  // A second run would add every handler again, and one click would then act twice.
  if (didSetup_) return;
  // The handlers hold this reference and test it, so an event that arrives after the dialog is
  // gone does nothing.
  engine::Ref<FileBrowserDialog> self(this);
  if (header) {
    header->Setup();
    header->OnSortTypeChanged.Add([self](FileBrowserColumnType type, SortType sort) {
      if (self) self->SortAndRedrawKeepingPlace(type, sort);
    });
    header->OnColumnWidthChanged.Add([self](int index, float width, FileBrowserColumnType type) {
      if (self) self->ColumnWidthChanged(index, width, type);
    });
    header->OnColumnMoved.Add([self](int from, FileBrowserColumnType fromType, int to, FileBrowserColumnType toType) {
      if (self) self->ColumnMoved(from, fromType, to, toType);
    });
  }
  for (const auto& line : fileBrowserLines) {
    if (line) ConnectLine(*line);
  }
  listSelection_.Reset();
  // An empty list keeps the filters the dialog already has. This comes before the dropdown is
  // filled and before CurrentFilter is used.
  if (!options.extensionFilters.empty()) extensionFilters_ = options.extensionFilters;
  if (options.icons) icons = options.icons;
  if (fileNameInputField) fileNameInputField->SetTextWithoutNotify(options.defaultFileName.value_or(""));
  if (fileTypesDropdown) {
    fileTypesDropdown->ClearOptions();
    std::vector<std::string> names;
    for (const ExtensionFilter& filter : extensionFilters_) names.push_back(filter.Name);
    fileTypesDropdown->AddOptions(names);
    fileTypesDropdown->SetValueWithoutNotify(0);
  }
  if (fileNameInputField) {
    // Has to follow the filling of the dropdown, because CurrentFilter reads the selected index
    // from it.
    fileNameInputField->SetTextWithoutNotify(FileBrowserNames::ChangeExtension(fileNameInputField->text(), CurrentFilter()));
  }
  // Heights of zero or less keep the sizes the dialog came with.
  if (options.headerHeight > 0) SetHeaderHeight(options.headerHeight);
  if (options.lineHeight > 0) SetLineHeight(options.lineHeight);
  // The watcher's thread only raises the flag; it is stopped before the dialog goes.
  fileSystemWatcher_ = std::make_unique<engine::FolderWatcher>([this] { MarkForRefresh(); });
  directoryHistory_.Clear();
  // A missing, empty or unopenable starting path leads to the default folder; the order of the
  // tests keeps the optional from being read when it is unset.
  if (!options.startingPath || options.startingPath->empty() || !OpenDirectory(*options.startingPath)) OpenFolder(GetDefaultPath());
  // Added after opening, so the history begins with the folder really shown and not with a
  // starting path that failed.
  directoryHistory_.Add(currentDirectory_);
  UpdateHistoryButtons();
  // The buttons and input fields are connected last, so that filling them during setup sets off
  // none of these handlers.
  if (backButton) backButton->onClick.AddListener([self] {
      if (self) self->OnBackButtonClick();
    });
  if (forwardButton) forwardButton->onClick.AddListener([self] {
      if (self) self->OnForwardButtonClick();
    });
  if (upButton) upButton->onClick.AddListener([self] {
      if (self) self->OnUpButtonClick();
    });
  if (confirmButton) confirmButton->onClick.AddListener([self] {
      if (self) self->OnConfirmButtonClick();
    });
  if (pathInputField) pathInputField->onEndEdit.AddListener([self](const std::string& value) {
      if (self) self->OnPathEndEdit(value);
    });
  if (fileTypesDropdown) fileTypesDropdown->onValueChanged.AddListener([self](int index) {
      if (self) self->OnFilterChanged(index);
    });
  if (fileNameInputField) fileNameInputField->onSubmit.AddListener([self](const std::string& value) {
      if (self) self->OnNameSubmitted(value);
    });
  didSetup_ = true;
}

// Each call adds handlers, so a line must be connected only once.
void FileBrowserDialog::ConnectLine(FileBrowserLine& line) {
  engine::Ref<FileBrowserDialog> self(this);
  line.OnClickEvent.Add([self](FileBrowserLine* clicked) {
    if (self) self->OnLineClick(clicked);
  });
  line.OnDoubleClickEvent.Add([self](FileBrowserLine* clicked) {
    if (self) self->OnLineDoubleClick(clicked);
  });
}

void FileBrowserDialog::Start() {
  // The viewport's rectangle comes from the card's layout, which is laid out here first.
  if (auto* root = dynamic_cast<engine::RectTransform*>(&transform())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
  if (viewportTransform) viewportRect_ = engine::Rect(viewportTransform->rectMin().x, viewportTransform->rectMin().y,
                                                      viewportTransform->rectSize().x, viewportTransform->rectSize().y);
}

// Moves the refresh from the watcher's thread to the dialog's own update. Several changes between
// two updates lead to a single refresh.
void FileBrowserDialog::Update() {
  // Taken before the refresh: a change that arrives during it asks for the next one.
  if (shouldRefresh_.exchange(false)) RefreshCurrentDirectory(false);
}

void FileBrowserDialog::OnDestroy() {
  // The watcher's callback holds a bare pointer to this dialog, so it has to stop before the
  // members it touches are destroyed.
  if (fileSystemWatcher_) fileSystemWatcher_->Stop();
  fileSystemWatcher_.reset();
  Dialog::OnDestroy();
}

const ExtensionFilter& FileBrowserDialog::CurrentFilter() const {
  // Static, because the function returns a reference that must outlive the call. It has no
  // extensions and so admits every file.
  static const ExtensionFilter everything;
  if (extensionFilters_.empty()) return everything;
  const int index = fileTypesDropdown ? fileTypesDropdown->value() : 0;
  // An index outside the list, such as -1 or 3 with three filters, falls back to the first filter.
  if (index < 0 || index >= static_cast<int>(extensionFilters_.size())) return extensionFilters_.front();
  return extensionFilters_[static_cast<size_t>(index)];
}

// When the notice exists, its visibility is the answer; the flag counts only without one.
bool FileBrowserDialog::IsAccessDenied() const { return accessDeniedText ? accessDeniedText->activeSelf() : accessDenied_; }

bool FileBrowserDialog::HasAttribute(const engine::FileSystemEntry& info, engine::FileAttributes attributes) {
  return info.Has(attributes);
}

fs::path FileBrowserDialog::GetDefaultPath() {
  const char* homeVariable = std::getenv("HOME");
  const fs::path home = homeVariable != nullptr ? fs::path(homeVariable) : fs::path();
  if (!home.empty()) {
    if (const auto documents = XdgDocumentsFolder(home); documents && engine::FileSystem::IsDirectory(*documents)) {
      std::error_code error;
      // Resolves symbolic links through the overload that reports errors instead of throwing; on
      // an error the unresolved path is used.
      const fs::path canonical = fs::canonical(*documents, error);
      return error ? *documents : canonical;
    }
    if (engine::FileSystem::IsDirectory(home)) return home;
  }
  // Reached when HOME is unset, empty or not a folder.
  return engine::Paths::persistentDataPath();
}

std::string FileBrowserDialog::TypedName() const { return fileNameInputField ? fileNameInputField->text() : std::string(); }

void FileBrowserDialog::OnNameSubmitted(const std::string& value) {
  // Submitting the name confirms only an export with some text; an import needs the button or a
  // line.
  if (isExport_ && !value.empty()) OnConfirmButtonClick();
}

void FileBrowserDialog::OnConfirmButtonClick() {
  if (IsAccessDenied()) {
    InformationDialog::Create(Language::Get("file-browser-denied-directory"));
    return;
  }
  engine::Ref<FileBrowserDialog> self(this);
  if (!isExport_) {
    // A FIFO or a device would block the reader, or worse.
    std::optional<engine::FileSystemEntry> target;
    try {
      // The path is built just as EndOnConfirmButtonClick builds it, so the check looks at the
      // file the callback will get. If this throws, target stays empty and the import goes on.
      target = engine::DirectoryListing::Stat(currentDirectory_ / FileBrowserNames::AddExtensionIfNeeded(TypedName(), CurrentFilter()));
    } catch (const std::exception&) {
      // Unreadable: the reader reports it.
    }
    if (target && target->Has(engine::FileAttributes::System)) {
      InformationDialog::Create(Language::Get("file-browser-overwrite-system-file"));
      return;
    }
    EndOnConfirmButtonClick();
    return;
  }
  // Names that would leave the folder, or name none of its files, are refused.
  if (!FileBrowserNames::IsValidFileName(TypedName())) {
    InformationDialog::Create(Language::Get("file-browser-invalid-file-name"));
    return;
  }
  // The typed name is checked before the extension is added, but the clash search needs the final
  // name, the one that would be written.
  const std::string name = FileBrowserNames::AddExtensionIfNeeded(TypedName(), CurrentFilter());
  std::optional<engine::FileSystemEntry> clash;
  try {
    for (engine::FileSystemEntry& entry : engine::DirectoryListing::List(currentDirectory_)) {
      // An exact comparison, so names that differ only in letter case are no clash here.
      if (entry.Name == name) {
        clash = std::move(entry);
        break;
      }
    }
  } catch (const engine::AccessDeniedException& e) {
    engine::Debug::LogError(e.what());
    return;
  } catch (const std::exception& e) {
    // The listing failed otherwise: ask the file itself, so an existing file is never replaced
    // without the question.
    engine::Debug::LogWarning(e.what());
    try {
      clash = engine::DirectoryListing::Stat(currentDirectory_ / name);
    } catch (const std::exception&) {
      clash.reset();
    }
  }
  // Tested before the overwrite question, since a system entry is refused outright and the user
  // gets no choice.
  if (clash && clash->Has(engine::FileAttributes::System)) {
    InformationDialog::Create(Language::Get("file-browser-overwrite-system-file"));
    return;
  }
  if (clash && !clash->IsDirectory()) {
    // The answer comes later through the callback, so this call ends without exporting; declining
    // leaves the browser open as it was.
    ConfirmationDialog::Create(PlaceholderText::Format(Language::Get("file-browser-ovewrite-existing-file"), {name}), [self] {
      if (self) self->EndOnConfirmButtonClick();
    });
    return;
  }
  EndOnConfirmButtonClick();
}

void FileBrowserDialog::EndOnConfirmButtonClick() {
  // Stops a confirm that arrives while the dialog takes no input, for instance from an overwrite
  // question answered late.
  if (!IsInteractive()) return;
  if (!onConfirm_) {
    Close();
    return;
  }
  // Only one wait runs at a time, so confirming again after an unanswered attempt replaces the
  // earlier wait.
  if (successWait_.valid() && !successWait_.isDone()) StopRoutine(successWait_);
  // Started before onConfirm_ is called, because the answer callback below captures the handle of
  // this wait.
  successWait_ = StartRoutine(WaitForSuccessCallback());
  const std::string path = (currentDirectory_ / FileBrowserNames::AddExtensionIfNeeded(TypedName(), CurrentFilter())).string();
  engine::Ref<FileBrowserDialog> self(this);
  // A copy, so the callback can tell its own wait from a newer one: a late failure of an earlier
  // confirm no longer equals successWait_ and leaves the newer wait running.
  const engine::RoutineHandle wait = successWait_;
  onConfirm_(path, [self, wait](bool success) {
    if (!self) return;
    if (success) {
      // Only raises the flag; the waiting routine closes the dialog at its next step, not from
      // inside the caller's callback.
      self->hasReceivedSuccess_ = true;
    } else if (self->successWait_ == wait && wait.valid() && !wait.isDone()) {
      // A failure ends the wait but not the dialog, so the user can change the name or folder and
      // confirm again.
      self->StopRoutine(wait);
    }
  });
}

engine::Routine FileBrowserDialog::WaitForSuccessCallback() {
  // Cleared at the start, so a success left from an earlier confirm cannot close the dialog.
  hasReceivedSuccess_ = false;
  for (;;) {
    co_yield nullptr;
    if (hasReceivedSuccess_) {
      Close();
      co_return;
    }
  }
}

}  // namespace melodeck
