#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Names of the temporaries that atomic writes make beside their targets: "NAME.tmp-PID-N" for
// files, "NAME:tmp-PID-N" for folders (titles made into folder names never hold ":"). A name is
// in use from Claim until its Release.
class TemporaryFiles {
 public:
  enum class Kind { File, Folder };

  // A new temporary name beside target, claimed for this process.
  [[nodiscard]] static std::filesystem::path Claim(const std::filesystem::path& target, Kind kind);
  static void Release(const std::filesystem::path& temporary);
  [[nodiscard]] static bool IsTemporaryName(std::string_view name);
  // Removes the temporaries of target that no running write holds: leftovers of writes that were
  // killed before they could clean up. Failures to remove are ignored.
  static void RemoveLeftovers(const std::filesystem::path& target);
  // Removes a file, or a folder with everything below it, through the file layer.
  static void RemoveTree(const std::filesystem::path& path);
};

}  // namespace engine
