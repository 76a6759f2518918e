#pragma once

#include <filesystem>
#include <string>

namespace melodeck {

class Note;
class Score;
class ScoreSelections;

// Writes the text of a unit test that rebuilds a score note by note through the test code's two
// factory calls, followed by the selected positions of each staff. The method name is the
// placeholder "_METHOD_NAME_" for the developer to fill in.
class ScoreStringUnitTestCreator {
 public:
  ScoreStringUnitTestCreator() = delete;

  static constexpr const char* kFolder = "TestCreator";

  // Writes the text to "TestCreator/_TEST_(<local time>).txt" below the current folder, then logs
  // it; engine::IOException when the folder or file cannot be written (nothing is logged then).
  static std::filesystem::path CreateUnitTestFromScore(const Score& score, const ScoreSelections& selections);
  // The whole text CreateUnitTestFromScore writes.
  [[nodiscard]] static std::string CreateUnitTestText(const Score& score, const ScoreSelections& selections);

  static void CreateMeasureStrings(std::string& sb, const Score& score);
  static void CreateSelectedNoteIndexesString(std::string& sb, const ScoreSelections& selections);
  static void CreateNoteContentsString(std::string& sb, const Note& note);
  [[nodiscard]] static std::string CreateTabs(int n);
};

}  // namespace melodeck
