/*
 * Passes both frame times on in one call and keeps no state.
 */
#include "editor/TweenManualUpdater.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace melodeck {

void TweenManualUpdater::Update() { engine::Tweens::ManualUpdate(engine::Time::deltaTime, engine::Time::unscaledDeltaTime); }

}  // namespace melodeck
