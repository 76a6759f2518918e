#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "score/Score.h"

namespace melodeck {

// Saving and loading a score file on disk.
class SaveLoad {
 public:
  // Sets the score's ProgramVersion to 13113 and writes the file atomically: a failed save leaves
  // the previous file as it was. Errors pass to the caller.
  static void SaveScore(Score& score, const std::filesystem::path& path);
  // Sets the score's ProgramVersion to 13113 and returns the bytes SaveScore would write.
  [[nodiscard]] static std::vector<uint8_t> ToBytes(Score& score);
  // Reads the whole file and the score from it; errors (missing file, ScoreFileException) pass to
  // the caller and no score is returned.
  [[nodiscard]] static ScorePtr LoadScore(const std::filesystem::path& path);
  // The score of a file's bytes; a ScoreFileException passes to the caller.
  [[nodiscard]] static ScorePtr FromBytes(const std::vector<uint8_t>& bytes);
};

}  // namespace melodeck
