#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "framework/CallbackList.h"

namespace melodeck {

// Settings of the authoring tool that takes screenshots; it does nothing in the running app.
class ScreenshotTaker : public engine::Component {
 public:
  ScreenshotTaker() { receivesUpdates_ = false; }

  bool useAllResolutions = false;
  bool useAllLanguages = false;
  bool autoFreezeOnScreenshot = true;
  engine::KeyCode toggleFreezeKey = engine::KeyCode::Pause;
  engine::KeyCode screenshotKey = engine::KeyCode::F10;
  int supersamplingSize = 1;
  int numFramesBeforeScreenshot = 4;
  std::string screenshotName;
  CallbackList<> OnStartScreenshots, OnEndScreenshots, OnBeforeScreenshot;
};

}  // namespace melodeck
