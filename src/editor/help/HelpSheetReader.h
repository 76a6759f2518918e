#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/help/HelpData.h"
#include "editor/help/HelpSheetText.h"

namespace melodeck {

// One section of the help tree as read from the sheet: its id, the display texts of its title
// and body, and its subsections.
struct HelpSheetSection {
  std::string id;
  std::string title;
  std::optional<std::string> body;
  std::vector<HelpSheetSection> subSections;
};

// Reads the help sheet into sections. An entry starts a section; the entry right after it whose
// id is the section's id + "-body" is its body; the following entries whose ids contain the
// section's id are its subsections, read the same way; the first entry whose id does not
// contain it starts the next sibling. Entries of the other platform are skipped.
class HelpSheetReader {
 public:
  HelpSheetReader(const HelpData& data, HelpSheetText::Lookup lookup, float textScale);

  // Whether another top-level section follows (skipping entries of the other platform).
  [[nodiscard]] bool HasMore();
  // Reads the section that starts at the current entry; HasMore must have said yes.
  [[nodiscard]] HelpSheetSection ReadSection();
  // Every top-level section.
  [[nodiscard]] std::vector<HelpSheetSection> ReadAll();

  // The text shown for an entry: ids replaced (the old text when that is empty), images inserted.
  [[nodiscard]] std::string DisplayText(int entry) const;

 private:
  void SkipOtherPlatform();
  [[nodiscard]] bool AtEnd() const { return current_ >= data_.SheetLength(); }
  [[nodiscard]] std::string CurrentId() const { return HelpSheetText::PlatformId(data_.GetId(current_)); }

  const HelpData& data_;
  HelpSheetText::Lookup lookup_;
  float textScale_;
  int current_ = 0;
};

}  // namespace melodeck
