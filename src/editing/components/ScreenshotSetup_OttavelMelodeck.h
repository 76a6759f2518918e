#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace melodeck {

// The entry points of a run of screenshots of the editor, called in the order start, before each
// screenshot, end: the sheet's interaction is switched off and the version label hidden for the
// run, and everything is given back its state afterwards.
class ScreenshotSetup_OttavelMelodeck : public engine::Component {
 public:
  static constexpr const char* kVersionObjectName = "Version";

  // The scene's sheet interaction controllers, and the alignment of the sheet to the left; the
  // editor scene supplies both, and a missing one is skipped.
  std::function<std::vector<engine::Component*>()> findSheetActions;
  std::function<void()> alignSheetLeft;

  ScreenshotSetup_OttavelMelodeck() { receivesUpdates_ = false; }

  void OnStartScreenshots();
  void OnBeforeScreenshot();
  void OnEndScreenshots();

 private:
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> wasActive_;
  std::vector<std::pair<engine::Ref<engine::Component>, bool>> wasEnabled_;
};

}  // namespace melodeck
