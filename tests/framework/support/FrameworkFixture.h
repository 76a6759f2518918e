#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "framework/FrameworkInstances.h"
#include "framework/input/InputTestSupport.h"
#include "support/TestEnvironment.h"

namespace framework_test {

// A headless engine whose time and keys come from a fake facade; each frame advances the fake
// clock by `dt`, runs the engine frame and then clears the frame's key edges.
class FrameworkFixture {
 public:
  explicit FrameworkFixture(float frameTime = 1.0f / 60.0f) : dt(frameTime) {
    auto fake = std::make_unique<input_test::InputFake>();
    input = fake.get();
    engine::EngineService::Implementation = std::move(fake);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      input->Advance(dt);
      fx.Step();
      input->down.clear();
      input->up.clear();
      input->buttonsDown.clear();
      input->buttonsUp.clear();
    }
  }
  // Runs frames until the fake clock has passed `seconds` more.
  void StepFor(float seconds) {
    const float end = input->now + seconds;
    while (input->now + dt * 0.5f < end) Step();
  }
  void Press(engine::KeyCode k) { input->Press(k); }
  void Release(engine::KeyCode k) { input->Release(k); }

  melodeck::FrameworkInstances instances;
  testing_support::EngineFixture fx;
  input_test::InputFake* input = nullptr;
  float dt;
};

// A component that only hosts routines.
class Host : public engine::Component {};

}  // namespace framework_test
