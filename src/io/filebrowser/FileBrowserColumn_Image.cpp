/*
 * Shows a sprite for the cell's entry, chosen from a shared icon set by the file's extension or
 * the folder picture. The icon set has to be given before the entry, because setting it later does
 * not redraw the cell.
 */
#include "io/filebrowser/FileBrowserColumn_Image.h"

#include "engine/log/Debug.h"

namespace melodeck {

void FileBrowserColumn_Image::SetIcons(std::shared_ptr<const FileBrowserIcons> icons) {
  if (!icons) {
    engine::Debug::LogError("Icons Is null!");
    return;
  }
  icons_ = std::move(icons);
}

bool FileBrowserColumn_Image::SetColumnType(FileBrowserColumnType newType) {
  // Refuses other types. The constructor has already set the image type, so the base sees no
  // change and the result is false for it as well.
  if (newType != FileBrowserColumnType::Image) return false;
  return FileBrowserColumn::SetColumnType(newType);
}

void FileBrowserColumn_Image::SetFileInfo(const engine::FileSystemEntry& file) {
  FileBrowserColumn::SetFileInfo(file);
  ShowSprite(icons_ ? icons_->GetSpriteForExtension(file.Extension) : nullptr);
}

void FileBrowserColumn_Image::SetDirectoryInfo(const engine::FileSystemEntry& folder) {
  FileBrowserColumn::SetDirectoryInfo(folder);
  ShowSprite(icons_ ? icons_->DirectorySprite : nullptr);
}

void FileBrowserColumn_Image::ShowSprite(std::shared_ptr<engine::Sprite> sprite) {
  // Without an icon set the callers pass a null sprite, which still goes to the image, so no
  // earlier picture stays behind.
  if (!icons_) engine::Debug::LogError("Icons Is null!");
  if (image) image->set_sprite(std::move(sprite));
}

void FileBrowserColumn_Image::OnCloned(const engine::CloneMap& map) {
  FileBrowserColumn::OnCloned(map);
  Remap(image, map);
}

}  // namespace melodeck
