#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/input/EngineService.h"
#include "support/FakeEngineService.h"

namespace input_test {

// The fake facade with named buttons and axes.
class InputFake : public testing_support::FakeEngineService {
 public:
  std::map<std::string, float, std::less<>> axes;
  std::set<std::string, std::less<>> buttons, buttonsDown, buttonsUp;

  float GetAxis(std::string_view n) const override {
    auto it = axes.find(n);
    return it == axes.end() ? 0.0f : it->second;
  }
  bool GetButton(std::string_view n) const override { return buttons.contains(n); }
  bool GetButtonDown(std::string_view n) const override { return buttonsDown.contains(n); }
  bool GetButtonUp(std::string_view n) const override { return buttonsUp.contains(n); }

  // A new frame: edges of the last frame are gone.
  void NextFrame() {
    down.clear();
    up.clear();
    buttonsDown.clear();
    buttonsUp.clear();
    Advance(1.0f / 60.0f);
  }
  void Press(engine::KeyCode k) {
    held.insert(k);
    down.insert(k);
  }
  void Release(engine::KeyCode k) {
    held.erase(k);
    up.insert(k);
  }
};

// Installs a new InputFake as the facade's implementation and returns it.
inline InputFake& InstallFake() {
  auto fake = std::make_unique<InputFake>();
  InputFake& ref = *fake;
  engine::EngineService::Implementation = std::move(fake);
  return ref;
}

}  // namespace input_test
