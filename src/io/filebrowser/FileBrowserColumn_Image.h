#pragma once

#include <memory>

#include "engine/ui/Image.h"
#include "io/filebrowser/FileBrowserColumn.h"
#include "io/filebrowser/FileBrowserIcons.h"

namespace melodeck {

// The icon cell: the folder picture, or the picture of the file's extension.
class FileBrowserColumn_Image : public engine::Clonable<FileBrowserColumn_Image, FileBrowserColumn> {
 public:
  FileBrowserColumn_Image() { columnType_ = FileBrowserColumnType::Image; }

  engine::Ref<engine::Image> image;

  [[nodiscard]] const std::shared_ptr<const FileBrowserIcons>& Icons() const { return icons_; }
  // None logs "Icons Is null!" and keeps the set in use.
  void SetIcons(std::shared_ptr<const FileBrowserIcons> icons);
  // Only the image type.
  bool SetColumnType(FileBrowserColumnType newType) override;
  void SetFileInfo(const engine::FileSystemEntry& file) override;
  void SetDirectoryInfo(const engine::FileSystemEntry& folder) override;

  void OnCloned(const engine::CloneMap& map) override;

 private:
  void ShowSprite(std::shared_ptr<engine::Sprite> sprite);

  std::shared_ptr<const FileBrowserIcons> icons_;
};

}  // namespace melodeck
