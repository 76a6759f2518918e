/*
 * Fills a text field from the cell's entry according to the column type and scales the font with
 * the cell's height. The text object is switched off when the column has nothing to say about the
 * entry, and on again when it has.
 */
#include "io/filebrowser/FileBrowserColumn_Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "io/filebrowser/CultureDates.h"

namespace melodeck {

void FileBrowserColumn_Text::SetHeight(float value) {
  // Compared after the base call, since the base may raise the value to the minimum and so leave
  // the height as it was.
  const float before = Height();
  FileBrowserColumn::SetHeight(value);
  if (Height() == before || !textField) return;
  const float size = FontSizeForHeight(Height());
  if (textField->fontSize() != size) textField->set_fontSize(size);
}

float FileBrowserColumn_Text::FontSizeForHeight(float height) const {
  // With the default values a height of 45 gives 45 * 14 / 30 = 21. A height of 90 would give 42
  // and is held at 28, and a height of 10 is held at 7. baseHeight must not be zero.
  return std::clamp(height * baseFontSize / baseHeight, baseFontSize * minFontSize, baseFontSize * maxFontSize);
}

bool FileBrowserColumn_Text::SetColumnType(FileBrowserColumnType newType) {
  // Pictures belong to the image cell, so the type stays as it was.
  if (newType == FileBrowserColumnType::Image) return false;
  return FileBrowserColumn::SetColumnType(newType);
}

void FileBrowserColumn_Text::SetFileInfo(const engine::FileSystemEntry& file) {
  FileBrowserColumn::SetFileInfo(file);
  // Handled here and not in SetInfo_Base because only files show a size.
  if (columnType_ == FileBrowserColumnType::Size) {
    if (textField) textField->set_text(BytesToReadableString(file.Length));
    Show(true);
    return;
  }
  Show(SetInfo_Base(file));
}

void FileBrowserColumn_Text::SetDirectoryInfo(const engine::FileSystemEntry& folder) {
  FileBrowserColumn::SetDirectoryInfo(folder);
  // A folder in the size column gets false from SetInfo_Base, which hides the text.
  Show(SetInfo_Base(folder));
}

bool FileBrowserColumn_Text::SetInfo_Base(const engine::FileSystemEntry& entry) {
  const std::string zone = language ? language() : "en-GB";
  std::string text;
  switch (columnType_) {
    case FileBrowserColumnType::Name: text = entry.Name; break;
    case FileBrowserColumnType::CreationDate: text = CultureDates::ShortDateTime(entry.CreationTime, zone); break;
    case FileBrowserColumnType::ModificationDate: text = CultureDates::ShortDateTime(entry.LastWriteTime, zone); break;
    // Size and image columns leave the text untouched, and the caller hides or fills it.
    default: return false;
  }
  if (textField) textField->set_text(text);
  return true;
}

void FileBrowserColumn_Text::Show(bool filled) {
  // SetActive is called only on a change, as cells are filled again for other entries.
  if (textField && textField->gameObject().activeSelf() != filled) textField->gameObject().SetActive(filled);
}

std::string FileBrowserColumn_Text::BytesToReadableString(uint64_t sizeInBytes) {
  // The limit is inclusive, so exactly 1024 bytes stay "1024B" and 1025 become "1KB".
  if (sizeInBytes <= 1024) return std::to_string(sizeInBytes) + "B";
  static constexpr const char* kSuffixes[] = {"KB", "MB", "GB", "TB"};
  // Integer division drops the rest at each step: 1536 bytes give "1KB". 1048576 bytes give 1024,
  // which is not above the limit and stays "1024KB", while 1049600 give 1025 and then "1MB".
  uint64_t size = sizeInBytes / 1024;
  size_t divisions = 1;
  // Terabytes are the largest unit.
  while (size > 1024 && divisions < 4) {
    size /= 1024;
    ++divisions;
  }
  // divisions counts the divisions by 1024 done so far, starting at 1 for kilobytes, so the suffix
  // index is one less.
  return std::to_string(size) + kSuffixes[divisions - 1];
}

void FileBrowserColumn_Text::OnCloned(const engine::CloneMap& map) {
  FileBrowserColumn::OnCloned(map);
  Remap(textField, map);
}

}  // namespace melodeck
