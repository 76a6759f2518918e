#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace melodeck {

// Options of the melodeck executable.
struct CommandLine {
  std::optional<std::filesystem::path> dataDir;
  std::optional<int> frames;
  std::optional<float> fixedDeltaTime;
  std::optional<std::filesystem::path> screenshot;
  bool help = false;

  // Throws std::invalid_argument with a message naming the bad option.
  [[nodiscard]] static CommandLine Parse(const std::vector<std::string>& args);
  [[nodiscard]] static const char* Usage();
};

}  // namespace melodeck
