/*
 * Shows one file or directory by handing it to each column, and tells single from double clicks.
 * The highlight object's active state is itself the selection, so there is no separate flag to
 * keep in step. A copy is made in two steps, Clone and then OnCloned.
 */
#include "io/filebrowser/FileBrowserLine.h"

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "io/filebrowser/FileBrowserColumn_Image.h"

namespace melodeck {

// The references still point at the original's parts until OnCloned remaps them. The entry, the
// click time and the event handlers are not carried over.
std::unique_ptr<engine::Component> FileBrowserLine::Clone() const {
  auto copy = std::make_unique<FileBrowserLine>();
  copy->highlight = highlight;
  copy->rectTransform = rectTransform;
  copy->columns = columns;
  copy->doubleClickTime = doubleClickTime;
  copy->set_enabled(enabled());
  return copy;
}

void FileBrowserLine::OnCloned(const engine::CloneMap& map) {
  Remap(highlight, map);
  Remap(rectTransform, map);
  for (auto& column : columns) Remap(column, map);
}

void FileBrowserLine::SetInfo(const engine::FileSystemEntry& entry, const std::shared_ptr<const FileBrowserIcons>& icons) {
  // Exactly one of the two infos is set afterwards, which matters when a line is reused for
  // another kind of entry.
  if (entry.IsDirectory()) {
    directoryInfo_ = entry;
    fileInfo_.reset();
  } else {
    fileInfo_ = entry;
    directoryInfo_.reset();
  }
  for (const auto& column : columns) {
    if (!column) continue;
    // Icons go in before the entry, so the image column has them when the entry arrives.
    if (auto* image = dynamic_cast<FileBrowserColumn_Image*>(column.get())) image->SetIcons(icons);
    if (entry.IsDirectory()) column->SetDirectoryInfo(entry);
    else column->SetFileInfo(entry);
  }
}

void FileBrowserLine::OnClick() {
  const float now = engine::EngineService::time();
  // Counted from the last single click, as a double click does not renew the time: with a limit of
  // 0.3, clicks at 1.0 and 1.2 give a click and then a double click.
  if (now - lastClickTimestamp_ <= doubleClickTime) {
    OnDoubleClickEvent.Invoke(this);
    return;
  }
  lastClickTimestamp_ = now;
  OnClickEvent.Invoke(this);
}

// A line without a highlight never counts as selected.
bool FileBrowserLine::IsSelected() const { return highlight && highlight->gameObject().activeSelf(); }

void FileBrowserLine::SetSelected(bool selected) {
  if (highlight && highlight->gameObject().activeSelf() != selected) highlight->gameObject().SetActive(selected);
}

}  // namespace melodeck
