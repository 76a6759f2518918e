/*
 * Opens the failure dialog and keeps the last used path in the settings, so that a later file
 * dialog can start in its folder.
 */
#include "io/FlowText.h"

#include <filesystem>

#include "engine/log/Debug.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/settings/UserSettings.h"

namespace melodeck {

void FlowText::ShowFailure(const std::string& text) { InformationDialog::Create(text); }

void FlowText::RememberPath(std::string& setting, const std::string& path) {
  if (setting == path) return;
  setting = path;
  // The setting already holds the new path here, so a failed save is only logged.
  if (UserSettings::Active && !UserSettings::Active->Save()) engine::Debug::LogWarning("The last used path could not be saved");
}

std::string FlowText::FolderOf(const std::string& rememberedPath) {
  if (rememberedPath.empty()) return {};
  return std::filesystem::path(rememberedPath).parent_path().string();
}

}  // namespace melodeck
