#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melodeck {

// The help sheet: a CSV text resource whose first three rows are headers. Each later row is an
// entry: column 1 its id, column 2 its image codes, column 3 its text, column 4 the old text.
class HelpData {
 public:
  static constexpr const char* ResourcePath = "Localization/Help Localization";
  static constexpr int HeaderSize = 2;
  static constexpr int HeaderRows = 3;

  // Reads and parses the resource; a missing resource logs an error and leaves no entries.
  void Load();
  // Parses a sheet given as text.
  void LoadFromText(std::string_view text);

  [[nodiscard]] int SheetLength() const { return sheetLength_; }
  [[nodiscard]] const std::string& GetId(int entry) const { return Cell(entry, 1); }
  [[nodiscard]] const std::string& GetImagesRTFCode(int entry) const { return Cell(entry, 2); }
  [[nodiscard]] const std::string& Get(int entry) const { return Cell(entry, 3); }
  [[nodiscard]] const std::string& GetOld(int entry) const { return Cell(entry, 4); }

 private:
  // A cell the row does not have reads as empty.
  [[nodiscard]] const std::string& Cell(int entry, int column) const;

  std::vector<std::vector<std::string>> strings_;
  int sheetLength_ = 0;
};

}  // namespace melodeck
