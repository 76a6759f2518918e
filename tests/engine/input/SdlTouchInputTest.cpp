/*
 * Pushes finger events into SDL's own queue and checks how SdlInput::Gather turns them into
 * touches and mouse button 0. Each Gather() stands for one frame, so down and up states are read
 * between calls. The fixture resets Input before and after, because its state is static.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace {

class SdlTouchInputTest : public ::testing::Test {
 protected:
  SdlTouchInputTest() {
    SDL_Init(SDL_INIT_EVENTS);
    engine::Input::Reset();
  }
  ~SdlTouchInputTest() override {
    engine::Input::Reset();
    SDL_Quit();
  }
  static void Finger(Uint32 type, SDL_FingerID finger) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
  }
  static void Gather() { engine::SdlInput::Gather(nullptr, 1.0f / 60); }
};

}  // namespace

// Touch screens end a drag through the release of mouse button 0 when the last finger lifts.
TEST_F(SdlTouchInputTest, TheLastFingerLiftedIsAReleaseOfTheLeftButton) {
  Finger(SDL_FINGERDOWN, 11);
  Finger(SDL_FINGERDOWN, 12);
  Gather();
  EXPECT_EQ(engine::Input::touchCount(), 2);
  // Two fingers landing in one gather are touches, not a press of the button.
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  Finger(SDL_FINGERUP, 11);
  Gather();
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
  Finger(SDL_FINGERUP, 12);
  Gather();
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  // A lifted finger stays listed for one gather, with phase Ended, and is gone in the next.
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Gather();
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
  EXPECT_EQ(engine::Input::touchCount(), 0);
}
