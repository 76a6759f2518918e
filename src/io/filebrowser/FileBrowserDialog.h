#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileSystemEntry.h"
#include "engine/io/FolderWatcher.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/dialogs/Dialog.h"
#include "framework/text/LocalizedText.h"
#include "io/filebrowser/ExtensionFilter.h"
#include "io/filebrowser/FileBrowserColumnType.h"
#include "io/filebrowser/FileBrowserHeader.h"
#include "io/filebrowser/FileBrowserIcons.h"
#include "io/filebrowser/FileBrowserLine.h"
#include "io/filebrowser/HistoryGeneric.h"
#include "io/filebrowser/ListSelection.h"
#include "io/filebrowser/SortType.h"

namespace melodeck {

// The app's own modal file browser: one folder at a time, its sub-folders and the files the
// chosen filter admits, in a list with sortable and resizable columns. Open mode picks a file to
// read; save mode edits the name, adds the filter's extension and asks before overwriting. On
// confirmation the caller gets the full path and a completion callback, and the browser closes
// only when the caller reports success.
class FileBrowserDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/File Browser Dialog";
  static constexpr const char* StoragePermissionName = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr engine::Vector2 NormalCursorHotspot{3, 3};
  static constexpr engine::Vector2 ResizeCursorHotspot{16, 16};

  // Called with true once the caller's work succeeded (the browser then closes), with false when
  // it failed (the browser stays open); at once or frames later.
  using Done = std::function<void(bool success)>;
  using ConfirmHandler = std::function<void(const std::string& path, const Done& done)>;

  struct Options {
    bool isExport = false;
    ConfirmHandler onConfirm;
    Action onCancel;
    // Text ids of the button labels; none keeps the template's.
    std::optional<std::string> confirmTextID;
    std::optional<std::string> cancelTextID;
    // The folder shown first; none, empty or missing gives the default folder.
    std::optional<std::string> startingPath;
    // None gives "new-file" in save mode and an empty name in open mode.
    std::optional<std::string> defaultFileName;
    // 0 or less keeps the template's heights.
    float lineHeight = -1;
    float headerHeight = -1;
    // The first is current when the browser opens.
    std::vector<ExtensionFilter> extensionFilters;
    // None keeps the template's icons.
    std::shared_ptr<const FileBrowserIcons> icons;
  };

  // Makes the browser once the storage permission step is through; it may be a few frames later.
  static void Create(Options options);

  // Set in the template.
  engine::Ref<FileBrowserLine> lineTemplate;
  std::shared_ptr<engine::Texture2D> normalCursor;
  std::shared_ptr<engine::Texture2D> resizeCursor;
  engine::Ref<engine::InputField> pathInputField;
  engine::Ref<engine::InputField> fileNameInputField;
  engine::Ref<engine::Dropdown> fileTypesDropdown;
  engine::Ref<engine::GameObject> accessDeniedText;
  engine::Ref<LocalizedText> confirmButtonLocalized;
  engine::Ref<LocalizedText> cancelButtonLocalized;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> forwardButton;
  engine::Ref<engine::Button> upButton;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Slider> verticalSlider;
  engine::Ref<engine::Slider> horizontalSlider;
  engine::Ref<engine::RectTransform> contentTransform;
  engine::Ref<engine::RectTransform> viewportTransform;
  engine::Ref<FileBrowserHeader> header;
  std::vector<engine::Ref<FileBrowserLine>> fileBrowserLines;
  std::shared_ptr<const FileBrowserIcons> icons;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The current filter's name drop-down, the folder, the listed entries in display order.
  [[nodiscard]] bool isExport() const { return isExport_; }
  [[nodiscard]] const std::filesystem::path& currentDirectory() const { return currentDirectory_; }
  [[nodiscard]] const std::vector<engine::FileSystemEntry>& currentDirectory_Infos() const { return currentDirectory_Infos_; }
  [[nodiscard]] const HistoryGeneric<std::filesystem::path>& directoryHistory() const { return directoryHistory_; }
  [[nodiscard]] const ListSelection& listSelection() const { return listSelection_; }
  [[nodiscard]] const ExtensionFilter& CurrentFilter() const;
  [[nodiscard]] bool IsAccessDenied() const;

  void SetSortType(FileBrowserColumnType columnType, SortType sortType);
  void SetHeaderHeight(float height);
  void SetLineHeight(float height);
  void ColumnWidthChanged(int index, float width, FileBrowserColumnType type);
  void ColumnMoved(int from, FileBrowserColumnType fromType, int to, FileBrowserColumnType toType);

  void SelectNextLine(bool wrap);
  void SelectPreviousLine(bool wrap);
  void SelectLine(FileBrowserLine& line);
  // Scrolls the list so that the rectangle, a line's, is in view.
  void ScrollToElement(const engine::RectTransform& objTransform);
  [[nodiscard]] FileBrowserLine* GetSelected() const;
  void OpenSelected();

  // Opens the folder at `path` when there is one; false changes nothing.
  bool OpenDirectory(const std::string& path);
  void RefreshCurrentDirectory(bool accessDenied);
  void OnConfirmButtonClick();
  void OnBackButtonClick();
  void OnForwardButtonClick();
  void OnUpButtonClick();
  void OnLineClick(FileBrowserLine* line);
  void OnLineDoubleClick(FileBrowserLine* line);

  [[nodiscard]] const std::shared_ptr<engine::Texture2D>& NormalCursorTexture() const { return normalCursor; }
  [[nodiscard]] const std::shared_ptr<engine::Texture2D>& ResizeCursorTexture() const { return resizeCursor; }
  [[nodiscard]] static bool HasAttribute(const engine::FileSystemEntry& info, engine::FileAttributes attributes);
  // The folder shown when none is given: the XDG documents folder, else home, else the app's
  // data folder.
  [[nodiscard]] static std::filesystem::path GetDefaultPath();
  // The folder watcher reports through this; it only raises the refresh flag.
  void MarkForRefresh() { shouldRefresh_.store(true); }

 private:
  static void Create_Internal(const std::shared_ptr<Options>& options);
  void SetupBrowser(Options& options);
  void ConnectLine(FileBrowserLine& line);
  bool OpenFolder(const std::filesystem::path& folder);
  void AddToHistory();
  void UpdateHistoryButtons();
  void UpdateUpButton();
  void OnPathEndEdit(const std::string& value);
  void OnFilterChanged(int index);
  void OnNameSubmitted(const std::string& value);
  void EndOnConfirmButtonClick();
  bool OpenDirectoryOfLine(const FileBrowserLine& line);
  [[nodiscard]] bool IsExtensionAllowed(const engine::FileSystemEntry& info) const;
  void SortContentDataBy(FileBrowserColumnType columnType, SortType sortType);
  void RefreshContentUI(bool resetSelection, bool resetViewport);
  void SortAndRedrawKeepingPlace(FileBrowserColumnType columnType, SortType sortType);
  void StepSelection(bool forward, bool wrap);
  [[nodiscard]] std::string TypedName() const;
  engine::Routine ResetViewport();
  engine::Routine WaitForSuccessCallback();

  std::vector<ExtensionFilter> extensionFilters_;
  bool didSetup_ = false;
  ConfirmHandler onConfirm_;
  bool isExport_ = false;
  std::filesystem::path currentDirectory_;
  std::vector<engine::FileSystemEntry> currentDirectory_Infos_;
  ListSelection listSelection_{[this] { return currentDirectory_Infos_.size(); }};
  HistoryGeneric<std::filesystem::path> directoryHistory_;
  engine::Rect viewportRect_;
  std::unique_ptr<engine::FolderWatcher> fileSystemWatcher_;
  std::atomic<bool> shouldRefresh_{false};
  bool hasReceivedSuccess_ = false;
  bool accessDenied_ = false;
  engine::RoutineHandle successWait_;
};

}  // namespace melodeck
