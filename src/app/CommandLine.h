#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace melodeck {

// Options of the melodeck executable.
struct CommandLine {
  std::optional<std::filesystem::path> dataDir;
  std::optional<int> frames;
  std::optional<float> fixedDeltaTime;
  std::optional<std::filesystem::path> screenshot;
  // Input frames recorded from the live input and written when the app ends.
  std::optional<std::filesystem::path> record;
  // Input frames replayed from the first frame on, in whatever scenes they reach.
  std::optional<std::filesystem::path> replay;
  // The window's size in pixels.
  std::optional<std::pair<int, int>> window;
  bool help = false;

  // Throws std::invalid_argument with a message naming the bad option.
  [[nodiscard]] static CommandLine Parse(const std::vector<std::string>& args);
  [[nodiscard]] static const char* Usage();
  // "1280x800"; std::invalid_argument for anything else.
  [[nodiscard]] static std::pair<int, int> ParseWindowSize(std::string_view text);
};

}  // namespace melodeck
