/*
 * Runs Setup and a first ProcessAspectRatio in Awake, then repeats only ProcessAspectRatio for
 * each size event from Start until destruction.
 */
#include "framework/screen/AspectRatioFitterBase.h"

#include "engine/platform/Screen.h"

namespace melodeck {

using Handler = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>;

void AspectRatioFitterBase::Awake() {
  Setup();
  // The casts matter: integer division would turn 1920 / 1080 into 1.
  ProcessAspectRatio(static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));
}

void AspectRatioFitterBase::Start() {
  ScreenManager::ScreenSizeChanged.Add(Handler::Bind(this, &AspectRatioFitterBase::OnScreenSizeChanged));
  subscribed_ = true;
}

void AspectRatioFitterBase::OnDestroy() {
  // An object destroyed before Start has no handler to remove.
  if (subscribed_) ScreenManager::ScreenSizeChanged.Remove(Handler::Bind(this, &AspectRatioFitterBase::OnScreenSizeChanged));
}

void AspectRatioFitterBase::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args) { ProcessAspectRatio(args.AspectRatio); }

}  // namespace melodeck
