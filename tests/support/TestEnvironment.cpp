/*
 * Runs an engine on temporary folders, clearing the shared engine service before and after it.
 */
#include "support/TestEnvironment.h"

#include "engine/input/EngineService.h"
#include "engine/io/Paths.h"

namespace testing_support {

EngineFixture::EngineFixture(engine::EngineOptions options) {
  engine::Paths::SetPersistentDataPath(data_.path());
  engine::Paths::SetTemporaryCachePath(cache_.path());
  // Unless the caller chose a step, 60 frames make one second.
  if (!options.fixedDeltaTime) options.fixedDeltaTime = 1.0f / 60.0f;
  engine::EngineService::Implementation.reset();
  engine_ = std::make_unique<engine::Engine>(options);
}

EngineFixture::~EngineFixture() {
  // The engine goes first, while the service still exists.
  engine_.reset();
  engine::EngineService::Implementation.reset();
}

void EngineFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

}  // namespace testing_support
