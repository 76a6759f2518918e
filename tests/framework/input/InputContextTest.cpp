/*
 * Tests a single InputContext without the manager: listeners for keys, key sets, named inputs and
 * axes are fed from faked input. Process takes three collections of what has already been used; a
 * listener whose input is in there is skipped, and one that returns true adds its own input. Most
 * tests call the fixture's Process, which starts with empty collections, and compare the recorded
 * calls. The rest covers how KeySet compares and hashes, how listener records are matched and
 * removed, and what changing the priority or exclusivity does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/input/InputContext.h"
#include "framework/input/InputTestSupport.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using engine::KeyCode;

namespace {

class InputContextTest : public ::testing::Test {
 protected:
  testing_support::EngineFixture fx;
  input_test::InputFake& in = input_test::InstallFake();
  InputContext ctx;
  UsedKeys keys;
  UsedInputs inputs;
  UsedAxis axis;
  std::vector<std::string> calls;

  // Clearing first makes the context act as the topmost one. Tests that need keys already used
  // fill the collection themselves and call ctx.Process directly, since this helper would wipe
  // them.
  void Process() {
    keys.clear();
    inputs.clear();
    axis.clear();
    ctx.Process(keys, inputs, axis);
  }
  // Consumes by default, so a match also marks the keys of the set as used.
  KeySetCallback Record(std::string id, bool consume = true) {
    return [this, id, consume](const std::vector<KeySet>&, KeyState) {
      calls.push_back(id);
      return consume;
    };
  }
};

TEST(KeySetTest, EqualityAndHashFollowTheOrderOfKeys) {
  KeySet a{KeyCode::LeftControl, KeyCode::Z};
  KeySet b{KeyCode::LeftControl, KeyCode::Z};
  // Same keys, other order, so a different set. Reversed, the formula would give (17 * 23 + 122) *
  // 23 + 306 = 12105 instead of 16153.
  KeySet c{KeyCode::Z, KeyCode::LeftControl};
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.Hash(), b.Hash());
  // 17 * 23 + 306, then * 23 + 122.
  EXPECT_EQ(a.Hash(), static_cast<size_t>((17 * 23 + 306) * 23 + 122));
  // With no keys to mix in, the starting value 17 is left.
  EXPECT_EQ(KeySet{}.Hash(), 17u);
}

// The last key of the set is the trigger and must go down in this frame; the one before it need
// only be held by then.
TEST_F(InputContextTest, ChordFiresWhenTheTriggerGoesDownNotTheModifier) {
  ctx.AddKeySetListener({KeySet{KeyCode::LeftControl, KeyCode::Z}}, KeyState::Down, Record("undo"));
  in.Press(KeyCode::Z);
  Process();
  in.NextFrame();
  in.Press(KeyCode::LeftControl);  // Z already held: Control going down does not trigger
  Process();
  EXPECT_TRUE(calls.empty());
  in.NextFrame();
  // Control stays held while Z is let go and pressed again in a later frame, which finally gives
  // the right order.
  in.Release(KeyCode::Z);
  in.NextFrame();
  in.Press(KeyCode::Z);
  Process();
  EXPECT_EQ(calls, (std::vector<std::string>{"undo"}));
  EXPECT_TRUE(keys.contains(KeyCode::LeftControl) && keys.contains(KeyCode::Z));
}

TEST_F(InputContextTest, ConsumedKeysAreHiddenFromLaterListenersOfTheSameFrame) {
  ctx.AddKeySetListener({KeySet{KeyCode::LeftControl, KeyCode::Z}}, KeyState::Down, Record("undo"));
  ctx.AddKeySetListener({KeySet{KeyCode::LeftControl, KeyCode::Y}}, KeyState::Down, Record("redo"));
  ctx.AddKeyListener(KeyCode::Z, KeyState::Down, [this](KeyCode, KeyState) {
    calls.push_back("z");
    return true;
  });
  // Placed straight into the held keys, so Control is down without having been pressed in this
  // frame, which is enough for a modifier.
  in.held.insert(KeyCode::LeftControl);
  in.Press(KeyCode::Z);
  in.Press(KeyCode::Y);
  Process();
  // Control is used by the first chord, so the second cannot match; Z is used too.
  EXPECT_EQ(calls, (std::vector<std::string>{"undo"}));
}

// Returning false leaves Escape unused, so the second listener still gets it. That one asks for
// Stay, which also holds in the frame the key goes down.
TEST_F(InputContextTest, AListenerThatDeclinesLeavesTheInputToTheNext) {
  ctx.AddKeyListener(KeyCode::Escape, KeyState::Down, [this](KeyCode, KeyState) {
    calls.push_back("first");
    return false;
  });
  ctx.AddKeyListener(KeyCode::Escape, KeyState::Stay, [this](KeyCode, KeyState) {
    calls.push_back("second");
    return true;
  });
  in.Press(KeyCode::Escape);
  Process();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(keys.contains(KeyCode::Escape));
}

// Every callback declines, so no listener hides the key from the next. The four frames give None;
// then Down and Stay; then Stay; then None and Up: six calls, in the order the listeners were
// added within each frame.
TEST_F(InputContextTest, KeyStatesSelectTheFramesAListenerIsCalledIn) {
  std::vector<KeyState> seen;
  for (KeyState s : {KeyState::None, KeyState::Down, KeyState::Up, KeyState::Stay}) {
    ctx.AddKeyListener(KeyCode::A, s, [&seen](KeyCode, KeyState st) {
      seen.push_back(st);
      return false;
    });
  }
  Process();  // not held
  in.NextFrame();
  in.Press(KeyCode::A);
  Process();
  in.NextFrame();
  Process();  // held
  in.NextFrame();
  in.Release(KeyCode::A);
  Process();
  EXPECT_EQ(seen, (std::vector<KeyState>{KeyState::None, KeyState::Down, KeyState::Stay, KeyState::Stay, KeyState::None, KeyState::Up}));
}

TEST_F(InputContextTest, StayChordIsCalledOnlyWhileFullyHeldAndUnused) {
  ctx.AddKeySetListener({KeySet{KeyCode::LeftShift, KeyCode::A}}, KeyState::Stay, Record("held"));
  in.held.insert(KeyCode::LeftShift);
  // Shift alone is not the full chord, so nothing is called. The one expected call comes from the
  // next pass, with both keys held.
  Process();
  in.held.insert(KeyCode::A);
  Process();
  keys = {KeyCode::A};
  inputs.clear();
  ctx.Process(keys, inputs, axis);  // A already used by a higher context
  EXPECT_EQ(calls, (std::vector<std::string>{"held"}));
}

TEST_F(InputContextTest, TheFirstFreeKeySetOfAListenerIsTheMatch) {
  ctx.AddKeySetListener({KeySet{KeyCode::LeftControl, KeyCode::Z}, KeySet{KeyCode::RightControl, KeyCode::Z}}, KeyState::Down,
                        Record("undo"));
  in.held = {KeyCode::LeftControl, KeyCode::RightControl};
  in.Press(KeyCode::Z);
  // Marks the left Control as used, which rules out the first set although its keys are physically
  // held. The second set matches, and its own Control is then marked.
  keys = {KeyCode::LeftControl};
  ctx.Process(keys, inputs, axis);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(keys.contains(KeyCode::RightControl));
}

TEST_F(InputContextTest, ButtonsAndAxesAreOfferedAndConsumed) {
  std::vector<std::string> seen;
  ctx.AddInputListener("Submit", KeyState::Down, [&](const std::string& n, KeyState) {
    seen.push_back(n);
    return true;
  });
  ctx.AddAxisListener("Mouse ScrollWheel", [&](const std::string& n, float v) {
    // The cast to int gives "2" rather than the "2.000000" that to_string makes of a float.
    seen.push_back(n + "=" + std::to_string(static_cast<int>(v)));
    return true;
  });
  in.axes["Mouse ScrollWheel"] = 0.0f;  // exactly 0 never reaches the listener
  Process();
  EXPECT_TRUE(seen.empty());
  // The fake keeps "went down" and "is held" apart, so a freshly pressed button is entered in
  // both.
  in.buttonsDown.insert("Submit");
  in.buttons.insert("Submit");
  in.axes["Mouse ScrollWheel"] = 2.0f;
  Process();
  EXPECT_EQ(seen, (std::vector<std::string>{"Submit", "Mouse ScrollWheel=2"}));
  EXPECT_TRUE(inputs.contains("Submit"));
  EXPECT_TRUE(axis.contains("Mouse ScrollWheel"));
}

// Two callbacks bound to the same object and method are equal, so a fresh Bind is refused as a
// duplicate and can also remove the earlier one. The state is part of the record: the same
// callback may be added again for Up.
TEST_F(InputContextTest, RecordsAreDistinctAndRemovedByEqualRecords) {
  struct Target : engine::Component {
    int hits = 0;
    bool OnKey(KeyCode, KeyState) {
      ++hits;
      return true;
    }
  };
  auto* go = engine::GameObject::Create("t");
  auto* t = go->AddComponent<Target>();
  auto cb = KeyCallback::Bind(t, &Target::OnKey);
  EXPECT_TRUE(ctx.AddKeyListener(KeyCode::A, KeyState::Down, cb));
  EXPECT_FALSE(ctx.AddKeyListener(KeyCode::A, KeyState::Down, KeyCallback::Bind(t, &Target::OnKey)));
  EXPECT_TRUE(ctx.AddKeyListener(KeyCode::A, KeyState::Up, cb));
  EXPECT_TRUE(ctx.RemoveKeyListener(KeyCode::A, KeyState::Down, KeyCallback::Bind(t, &Target::OnKey)));
  EXPECT_FALSE(ctx.RemoveKeyListener(KeyCode::A, KeyState::Down, cb));
  // Pressing A matches Down, whose record is gone. The remaining Up record must stay silent, so
  // the hits stay at 0.
  in.Press(KeyCode::A);
  Process();
  EXPECT_EQ(t->hits, 0);
}

// Removing a leaves a gap at the front rather than moving the others up. The next addition fills
// it, so d runs first and not last.
TEST_F(InputContextTest, AFreedPlaceIsTakenByTheNextAddition) {
  auto make = [this](std::string id) {
    return KeyCallback([this, id](KeyCode, KeyState) {
      calls.push_back(id);
      return false;
    });
  };
  auto a = make("a"), b = make("b"), c = make("c"), d = make("d");
  ctx.AddKeyListener(KeyCode::A, KeyState::Down, a);
  ctx.AddKeyListener(KeyCode::A, KeyState::Down, b);
  ctx.AddKeyListener(KeyCode::A, KeyState::Down, c);
  ctx.RemoveKeyListener(KeyCode::A, KeyState::Down, a);
  ctx.AddKeyListener(KeyCode::A, KeyState::Down, d);
  in.Press(KeyCode::A);
  Process();
  EXPECT_EQ(calls, (std::vector<std::string>{"d", "b", "c"}));
}

TEST_F(InputContextTest, KeySetListenersRefuseStatesOtherThanDownAndStay) {
  for (KeyState s : {KeyState::None, KeyState::Up}) {
    try {
      ctx.AddKeySetListener({KeySet{KeyCode::A}}, s, Record("x"));
      // Reached when no exception came; FAIL then ends the whole test and names the accepted
      // state.
      FAIL() << "accepted " << KeyStateName(s);
    } catch (const InvalidListenerStateException& e) {
      EXPECT_STREQ(e.what(), "Only Down or Stay are allowed as states for KeySetListener");
    }
    // Removal checks the state too, even though no such listener was ever added.
    EXPECT_THROW(ctx.RemoveKeySetListener({KeySet{KeyCode::A}}, s, Record("x")), InvalidListenerStateException);
  }
}

// Despite its name, RemoveAllListeners spares key set listeners: the plain key listener is gone
// and the set still fires.
TEST_F(InputContextTest, RemoveAllListenersKeepsKeySetListeners) {
  ctx.AddKeySetListener({KeySet{KeyCode::A}}, KeyState::Down, Record("set"));
  ctx.AddKeyListener(KeyCode::A, KeyState::Down, [this](KeyCode, KeyState) {
    calls.push_back("key");
    return false;
  });
  ctx.RemoveAllListeners();
  in.Press(KeyCode::A);
  Process();
  EXPECT_EQ(calls, (std::vector<std::string>{"set"}));
}

// Setting 5 twice notifies twice, as the new value is not compared with the old one. Process
// returns the exclusive flag even when the context has no listeners at all.
TEST_F(InputContextTest, SettingThePriorityAlwaysNotifiesAndProcessReturnsExclusivity) {
  int changes = 0;
  ctx.OnPriorityChange.Add([&] { ++changes; });
  ctx.SetPriority(5);
  ctx.SetPriority(5);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(ctx.Process(keys, inputs, axis));
  ctx.SetExclusive(true);
  EXPECT_TRUE(ctx.Process(keys, inputs, axis));
}

}  // namespace
