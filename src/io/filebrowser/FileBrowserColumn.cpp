/*
 * Holds the size, the type and the shown entry of one cell, as the base that the text and image
 * cells build on. Sizes live in the layout element, not in the cell, so without one they read as 0
 * and setting them does nothing.
 */
#include "io/filebrowser/FileBrowserColumn.h"

#include <algorithm>

namespace melodeck {

namespace {

// Keeps a size above zero even when the layout element's minimum is zero or negative.
constexpr float kSmallestSize = 0.1f;

}  // namespace

const char* FileBrowserColumnTypeName(FileBrowserColumnType type) {
  switch (type) {
    case FileBrowserColumnType::Name: return "Name";
    case FileBrowserColumnType::CreationDate: return "CreationDate";
    case FileBrowserColumnType::ModificationDate: return "ModificationDate";
    case FileBrowserColumnType::Size: return "Size";
    case FileBrowserColumnType::Image: return "Image";
  }
  // Reached only by a value cast from outside the enum.
  return "?";
}

float FileBrowserColumn::Width() const { return layoutElement ? layoutElement->preferredWidthValue : 0.0f; }

void FileBrowserColumn::SetWidth(float value) {
  if (!layoutElement) return;
  // The largest of the three wins: with a minimum of 40, a request for 20 gives 40; with a minimum
  // of 0, a request for -5 gives 0.1.
  const float width = std::max({value, layoutElement->minWidthValue, kSmallestSize});
  if (layoutElement->preferredWidthValue != width) layoutElement->preferredWidthValue = width;
}

float FileBrowserColumn::Height() const { return layoutElement ? layoutElement->preferredHeightValue : 0.0f; }

void FileBrowserColumn::SetHeight(float value) {
  if (!layoutElement) return;
  const float height = std::max({value, layoutElement->minHeightValue, kSmallestSize});
  if (layoutElement->preferredHeightValue != height) layoutElement->preferredHeightValue = height;
}

// The result tells a caller whether the cell's content has to be filled again.
bool FileBrowserColumn::SetColumnType(FileBrowserColumnType newType) {
  if (columnType_ == newType) return false;
  columnType_ = newType;
  return true;
}

void FileBrowserColumn::SetFileInfo(const engine::FileSystemEntry& file) {
  fileInfo_ = file;
  // A cell shows a file or a folder, so setting one clears the other.
  directoryInfo_.reset();
}

void FileBrowserColumn::SetDirectoryInfo(const engine::FileSystemEntry& folder) {
  directoryInfo_ = folder;
  fileInfo_.reset();
}

}  // namespace melodeck
