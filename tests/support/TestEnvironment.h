#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/IEngineService.h"
#include "engine/io/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace testing_support {

// A headless engine with temporary data and cache folders of its own; Step() runs frames.
class EngineFixture {
 public:
  explicit EngineFixture(engine::EngineOptions options = {});
  ~EngineFixture();
  void Step(int frames = 1);
  [[nodiscard]] engine::Engine& engine() { return *engine_; }
  [[nodiscard]] const TempDir& data() const { return data_; }
  [[nodiscard]] const TempDir& cache() const { return cache_; }

 private:
  engine::Paths::Scope paths_;
  TempDir data_;
  TempDir cache_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
