/*
 * Parses the help sheet into rows of cells and looks them up by entry number. Entries count from
 * zero after the header rows, an offset that Cell adds.
 */
#include "editor/help/HelpData.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/log/Debug.h"
#include "framework/CsvReader.h"

namespace melodeck {

void HelpData::Load() {
  std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
  if (!text) {
    engine::Debug::LogError(std::string("The help sheet '") + ResourcePath + "' is missing");
    // Replaces the rows of an earlier load, so SheetLength becomes 0.
    LoadFromText("");
    return;
  }
  LoadFromText(*text);
}

void HelpData::LoadFromText(std::string_view text) {
  strings_ = CsvReader::Parse(text);
  // A sheet ending in a line break would read one more, empty entry.
  while (!strings_.empty() && strings_.back().empty()) strings_.pop_back();
  // 12 rows give 9 entries; a sheet shorter than its headers gives 0.
  sheetLength_ = std::max(0, static_cast<int>(strings_.size()) - HeaderRows);
}

const std::string& HelpData::Cell(int entry, int column) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  const size_t row = static_cast<size_t>(entry + HeaderRows);
  if (entry < 0 || row >= strings_.size() || static_cast<size_t>(column) >= strings_[row].size()) return empty;
  return strings_[row][static_cast<size_t>(column)];
}

}  // namespace melodeck
