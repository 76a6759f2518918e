#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/FileSystemEntry.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/CallbackList.h"
#include "io/filebrowser/FileBrowserColumn.h"
#include "io/filebrowser/FileBrowserIcons.h"

namespace melodeck {

// One line of the file browser's list: its cells in display order, the entry shown, a highlight
// that is on while it is selected, and clicks told apart from double clicks.
class FileBrowserLine : public engine::Component, public engine::IPointerClickHandler {
 public:
  FileBrowserLine() { receivesUpdates_ = false; }
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

  engine::Ref<engine::Image> highlight;
  engine::Ref<engine::RectTransform> rectTransform;
  std::vector<engine::Ref<FileBrowserColumn>> columns;
  // Seconds within which a second click counts as a double click.
  float doubleClickTime = 0.5f;

  CallbackList<FileBrowserLine*> OnClickEvent;
  CallbackList<FileBrowserLine*> OnDoubleClickEvent;

  // Shows the entry in every cell; the icon cell gets `icons` first.
  void SetInfo(const engine::FileSystemEntry& entry, const std::shared_ptr<const FileBrowserIcons>& icons);
  // A double click when the last single click was at most doubleClickTime ago (its time then
  // stays, so a third quick click is a double click again); else a single click.
  void OnClick();
  void OnPointerClick(engine::PointerEventData& eventData) override { OnClick(); }

  [[nodiscard]] bool IsSelected() const;
  void SetSelected(bool selected);
  [[nodiscard]] std::vector<engine::Ref<FileBrowserColumn>>& Columns() { return columns; }
  [[nodiscard]] engine::RectTransform* RectTransform() const { return rectTransform.get(); }
  [[nodiscard]] const std::optional<engine::FileSystemEntry>& FileInfo() const { return fileInfo_; }
  [[nodiscard]] const std::optional<engine::FileSystemEntry>& DirectoryInfo() const { return directoryInfo_; }

  void OnCloned(const engine::CloneMap& map) override;

 private:
  std::optional<engine::FileSystemEntry> fileInfo_;
  std::optional<engine::FileSystemEntry> directoryInfo_;
  float lastClickTimestamp_ = -1e9f;
};

}  // namespace melodeck
