#pragma once

#include <string>

#include "engine/ui/StandaloneInputModule.h"

namespace melodeck {

// The base of the UI input modules of the simulated-input tool. It stands on the engine's
// standalone module for pointer records, press, release, click and drag handling, all of which read
// EngineService only, so that simulated or replayed frames drive the UI as a user would.
class SimulatedPointerInputModule : public engine::StandaloneInputModule {
 public:
  static constexpr int kMouseLeftId = engine::PointerInputModule::kMouseLeftId;
  static constexpr int kMouseRightId = engine::PointerInputModule::kMouseRightId;
  static constexpr int kMouseMiddleId = engine::PointerInputModule::kMouseMiddleId;
  static constexpr int kFakeTouchesId = -4;

  void Process() override = 0;

  // The module's type and every pointer record.
  [[nodiscard]] std::string ToString() const;

 protected:
  [[nodiscard]] virtual const char* TypeName() const = 0;
};

}  // namespace melodeck
