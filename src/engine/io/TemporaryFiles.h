#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Names of the temporaries that atomic writes make beside their targets:
// ".melodeck-tmp-" + the target's name (cut to fit a 255-byte name) + "~PID~" + 16 random hex
// digits. The leading dot hides them, and names made from titles never begin with one. A name is in
// use from Claim until its Release.
class TemporaryFiles {
 public:
  static constexpr std::string_view PREFIX = ".melodeck-tmp-";
  // The bytes of the target's name a temporary keeps: room is left for the prefix, a ten-digit
  // process id and the random part within 255 bytes.
  static constexpr size_t KEPT_NAME_BYTES = 255 - PREFIX.size() - 1 - 10 - 1 - 16;

  // A new temporary name beside target, claimed for this process.
  [[nodiscard]] static std::filesystem::path Claim(const std::filesystem::path& target);
  static void Release(const std::filesystem::path& temporary);
  [[nodiscard]] static bool IsTemporaryName(std::string_view name);
  // The part of a target's name its temporaries hold.
  [[nodiscard]] static std::string KeptName(std::string_view targetName);
  // Removes the temporaries of target that no running write holds: leftovers of writes that were
  // killed before they could clean up. Only names made by Claim for this target, of a process
  // that is gone (or of this one but released), are touched. Failures to remove are ignored.
  static void RemoveLeftovers(const std::filesystem::path& target);
  // Removes a file, or a folder with everything below it, through the file layer.
  static void RemoveTree(const std::filesystem::path& path);
};

}  // namespace engine
