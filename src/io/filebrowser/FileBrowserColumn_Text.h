#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "io/filebrowser/FileBrowserColumn.h"

namespace melodeck {

// A text cell: the entry's name, its creation or modification time, or a file's size. The font
// grows and shrinks with the cell's height.
class FileBrowserColumn_Text : public engine::Clonable<FileBrowserColumn_Text, FileBrowserColumn> {
 public:
  float baseHeight = 30;
  float baseFontSize = 14;
  // Factors of the base font size.
  float minFontSize = 0.5f;
  float maxFontSize = 2;
  engine::Ref<engine::Text> textField;
  // The language dates are written in; "en-GB" when unset.
  std::function<std::string()> language;

  void SetHeight(float value) override;
  // Any type but the image.
  bool SetColumnType(FileBrowserColumnType newType) override;
  void SetFileInfo(const engine::FileSystemEntry& file) override;
  void SetDirectoryInfo(const engine::FileSystemEntry& folder) override;

  // "1024B", "1KB", "1024KB", "1MB": whole units of 1024, without a blank.
  [[nodiscard]] static std::string BytesToReadableString(uint64_t sizeInBytes);
  // The font size of a cell `height` high.
  [[nodiscard]] float FontSizeForHeight(float height) const;

  void OnCloned(const engine::CloneMap& map) override;

 private:
  // Fills the text of the name and date columns; false for the others.
  bool SetInfo_Base(const engine::FileSystemEntry& entry);
  void Show(bool filled);
};

}  // namespace melodeck
