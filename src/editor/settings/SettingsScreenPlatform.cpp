/*
 * Fills the settings panel's set of screen functions with the engine's static Screen functions, so
 * each call reads or changes the real screen at that moment.
 */
#include "editor/settings/SettingsScreenPlatform.h"

#include "engine/platform/Screen.h"

namespace melodeck {

SettingsScreenPlatform SettingsScreenPlatform::Engine() {
  SettingsScreenPlatform platform;
  platform.resolutions = &engine::Screen::resolutions;
  platform.width = &engine::Screen::width;
  platform.height = &engine::Screen::height;
  platform.fullScreen = &engine::Screen::fullScreen;
  platform.setResolution = &engine::Screen::SetResolution;
  return platform;
}

}  // namespace melodeck
