#pragma once

#include <string>

namespace melodeck {

// The shared steps of the import and export flows: the failure message, and the last path kept in
// the user's settings.
class FlowText {
 public:
  // An information dialog with the text as its only content.
  static void ShowFailure(const std::string& text);
  // Stores `path` as the setting's new value and saves the settings, when it changed.
  static void RememberPath(std::string& setting, const std::string& path);
  // The folder of a remembered path; none when it is unset.
  [[nodiscard]] static std::string FolderOf(const std::string& rememberedPath);
};

}  // namespace melodeck
