#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/FileSystemEntry.h"
#include "engine/ui/LayoutElement.h"
#include "io/filebrowser/FileBrowserColumnType.h"

namespace melodeck {

// One cell of a file browser line: its column and the entry shown, a file or a folder.
class FileBrowserColumn : public engine::Component {
 public:
  FileBrowserColumn() { receivesUpdates_ = false; }

  engine::Ref<engine::LayoutElement> layoutElement;

  [[nodiscard]] FileBrowserColumnType ColumnType() const { return columnType_; }
  [[nodiscard]] const std::optional<engine::FileSystemEntry>& FileInfo() const { return fileInfo_; }
  [[nodiscard]] const std::optional<engine::FileSystemEntry>& DirectoryInfo() const { return directoryInfo_; }

  // The preferred width; written as at least the minimum width and 0.1, only when it differs.
  [[nodiscard]] virtual float Width() const;
  virtual void SetWidth(float value);
  [[nodiscard]] virtual float Height() const;
  virtual void SetHeight(float value);
  // True when the type changed.
  virtual bool SetColumnType(FileBrowserColumnType newType);
  virtual void SetFileInfo(const engine::FileSystemEntry& file);
  virtual void SetDirectoryInfo(const engine::FileSystemEntry& folder);

  void OnCloned(const engine::CloneMap& map) override { Remap(layoutElement, map); }

 protected:
  FileBrowserColumn(const FileBrowserColumn& other) = default;

  FileBrowserColumnType columnType_ = FileBrowserColumnType::Name;
  std::optional<engine::FileSystemEntry> fileInfo_;
  std::optional<engine::FileSystemEntry> directoryInfo_;
};

}  // namespace melodeck
