/*
 * Pins how FrameInputData derives its key summaries, copies itself and prints itself. anyKey and
 * anyKeyDown are computed from the key map on first use and then cached separately, so code that
 * edits Keys afterwards has to call ResetCache before it reads them again. Maps are optional, and
 * an absent map is a different state from an empty one in copies and in the one-line text.
 */
#include <gtest/gtest.h>

#include "devtools/input/FrameInputData.h"

using engine::KeyCode;
using melodeck::FrameInputData;
using melodeck::PressedState;

TEST(FrameInputDataTest, AnyKeyAndAnyKeyDownFollowTheKeyStates) {
  struct Case {
    const char* name;
    std::optional<FrameInputData::KeyMap> keys;
    bool anyKey;
    bool anyKeyDown;
  };
  // A Down or Pressed key makes anyKey true, while a key that is Up does not count. anyKeyDown
  // needs a Down key and no Pressed one: A Down with B Pressed gives false in either order, but A
  // Down with B Up gives true.
  const std::vector<Case> cases = {
      {"absent", std::nullopt, false, false},
      {"empty", FrameInputData::KeyMap{}, false, false},
      {"one down", FrameInputData::KeyMap{{KeyCode::A, PressedState::Down}}, true, true},
      {"down and pressed", FrameInputData::KeyMap{{KeyCode::A, PressedState::Down}, {KeyCode::B, PressedState::Pressed}}, true,
       false},
      {"pressed before down", FrameInputData::KeyMap{{KeyCode::A, PressedState::Pressed}, {KeyCode::B, PressedState::Down}}, true,
       false},
      {"down and up", FrameInputData::KeyMap{{KeyCode::A, PressedState::Down}, {KeyCode::B, PressedState::Up}}, true, true},
      {"only up", FrameInputData::KeyMap{{KeyCode::A, PressedState::Up}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameInputData f;
    f.Keys = c.keys;
    EXPECT_EQ(f.anyKey(), c.anyKey);
    EXPECT_EQ(f.anyKeyDown(), c.anyKeyDown);
  }
}

TEST(FrameInputDataTest, DerivedValuesStayUntilTheCacheIsReset) {
  FrameInputData f = FrameInputData::GetInitializedFrame();
  EXPECT_FALSE(f.anyKey());
  (*f.Keys)[KeyCode::Space] = PressedState::Down;
  // The first read stored false, so the new Space entry is not seen. anyKeyDown has not been read
  // yet, so it is computed now from the changed map and gives true.
  EXPECT_FALSE(f.anyKey());
  EXPECT_TRUE(f.anyKeyDown());
  f.ResetCache();
  EXPECT_TRUE(f.anyKey());
}

TEST(FrameInputDataTest, AClonesSharesNothingWithItsSource) {
  FrameInputData source = FrameInputData::GetInitializedFrame();
  source.time = 3;
  (void)source.anyKey();
  // The source has already cached anyKey as false at this point, so a clone that took the cache
  // along would fail the last anyKey check.
  FrameInputData copy = FrameInputData::Clone(source);
  (*copy.Keys)[KeyCode::A] = PressedState::Down;
  copy.Touches = std::vector<engine::Touch>(1);
  EXPECT_TRUE(source.Keys->empty());
  EXPECT_FALSE(source.Touches.has_value());
  EXPECT_EQ(copy.time, 3);
  // The copy's cache is empty, so it sees its own key.
  EXPECT_TRUE(copy.anyKey());
  // Absent maps stay absent in a clone and are not turned into empty ones.
  EXPECT_FALSE(FrameInputData::Clone(FrameInputData()).Keys.has_value());
}

TEST(FrameInputDataTest, TextFormsListWhatTheFrameHolds) {
  FrameInputData f = FrameInputData::GetInitializedFrame();
  f.deltaTime = 0.5f;
  f.time = 2;
  f.frameCount = 9;
  f.mousePosition = {1, 2.5f, 0};
  (*f.Keys)[KeyCode::A] = PressedState::Down;
  (*f.Keys)[KeyCode::LeftControl] = PressedState::Pressed;
  engine::Touch t;
  t.fingerId = 4;
  t.phase = engine::TouchPhase::Ended;
  t.tapCount = 1;
  f.Touches = std::vector<engine::Touch>{t};
  // The long form prints vectors with two decimals but plain floats in short form, so 0.5 stays
  // 0.5 and 1 in a vector becomes 1.00.
  EXPECT_EQ(f.ToString(),
            "InputFrameData:\n"
            "deltaTime: 0.5, time: 2, frameCount: 9\n"
            "anyKey: True\n"
            "mousePosition: (1.00, 2.50, 0.00)\n"
            "Keys: 2\n"
            "    [A, Down]\n"
            "    [LeftControl, Pressed]\n"
            "Touches: 1\n"
            ">>>\n"
            "    fingerId: 4\n"
            "    position: (0.00, 0.00), rawPosition: (0.00, 0.00), deltaPosition: (0.00, 0.00)\n"
            "    deltaTime: 0, tapCount: 1, phase: Ended\n");
  // The one-line form drops the mouse z and shortens each state to a letter, d for Down and p for
  // Pressed. A frame without a key map leaves out the k part altogether.
  EXPECT_EQ(f.ToStringOneLine(), "f:9, p:(1.00, 2.50), k:[A,d][LeftControl,p]");
  EXPECT_EQ(FrameInputData().ToStringOneLine(), "f:0, p:(0.00, 0.00)");
}
