#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace melodeck {

// One listed project. Title, author and colour are stored in "score.meta"; the rest is filled
// in from the folder when listing.
struct ProjectMeta {
  std::optional<std::string> Title;
  std::optional<std::string> Author;
  // A web colour text ("#52b747"), may be absent.
  std::optional<std::string> HexColor;
  std::chrono::system_clock::time_point ModificationDate;
  std::chrono::system_clock::time_point CreationDate;
  std::string ProjectFolderPath;
  std::string ScoreFilePath;
  std::string MetaFilePath;
};

}  // namespace melodeck
