#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// A file to be written: its path and the bytes it is to hold (owned by the caller during the write).
struct PendingFile {
  std::filesystem::path path;
  std::string_view bytes;
};

}  // namespace engine
