/*
 * Checks how key chords are matched against a tree of registered shortcuts. Each test registers
 * actions that write to a log, then plays single frames of presses and releases through Frame and
 * compares the log. The manager keeps the chord that is pressed at the moment, which is why a held
 * chord fires once and its release action runs before another chord is looked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/settings/ShortcutManager.h"
#include "framework/support/FrameworkFixture.h"

using engine::KeyCode;
using melodeck::ShortcutManager;

namespace {

class ShortcutManagerTest : public ::testing::Test {
 protected:
  // One frame: apply the key changes, check the shortcuts, clear the edges.
  void Frame(std::vector<KeyCode> press = {}, std::vector<KeyCode> release = {}) {
    // Presses are applied before releases, so one frame can hold both. A key stays held over later
    // frames until it is released; only the edges are cleared below.
    for (KeyCode k : press) f.Press(k);
    for (KeyCode k : release) f.Release(k);
    manager.CheckShortcuts();
    f.input->down.clear();
    f.input->up.clear();
  }
  ShortcutManager::Action Log(const std::string& what) {
    return [this, what] { log.push_back(what); };
  }

  framework_test::FrameworkFixture f;
  ShortcutManager manager;
  std::vector<std::string> log;
};

TEST_F(ShortcutManagerTest, TheDeeperChordWinsOncePerPress) {
  manager.RegisterShortcut({{KeyCode::LeftControl, KeyCode::RightControl}, {KeyCode::C}}, Log("copy"), Log("copy-up"));
  // C is the end of the chord above and also a shortcut of its own. While Control is held, only
  // the two-key chord may fire.
  manager.RegisterShortcut({{KeyCode::C}}, Log("c"), Log("c-up"));

  Frame({KeyCode::LeftControl});
  Frame({KeyCode::C});
  EXPECT_EQ(log, (std::vector<std::string>{"copy"}));
  Frame();  // held: nothing else fires
  // V belongs to no shortcut, and pressing it must not make the held chord fire again.
  Frame({KeyCode::V});
  EXPECT_EQ(log, (std::vector<std::string>{"copy"}));

  Frame({}, {KeyCode::C});
  Frame({KeyCode::C});
  // Releasing C runs "copy-up"; pressing it again with Control still held starts the chord anew.
  EXPECT_EQ(log, (std::vector<std::string>{"copy", "copy-up", "copy"}));

  // Without Control, C alone fires its own shortcut.
  Frame({}, {KeyCode::C, KeyCode::LeftControl});
  Frame({KeyCode::C});
  EXPECT_EQ(log, (std::vector<std::string>{"copy", "copy-up", "copy", "copy-up", "c"}));
}

TEST_F(ShortcutManagerTest, InterchangeableKeysMakeSharedPathsAndReRegistrationReplaces) {
  manager.RegisterShortcut({{KeyCode::LeftControl, KeyCode::RightControl}, {KeyCode::Z}}, Log("first"), {});
  // The same chord again: this action takes the place of "first" on both the left and the right
  // Control path.
  manager.RegisterShortcut({{KeyCode::LeftControl, KeyCode::RightControl}, {KeyCode::Z}}, Log("undo"), {});
  manager.RegisterShortcut({{KeyCode::LeftControl}, {KeyCode::Y}}, Log("redo"), {});

  const auto& top = manager.root().NextNodes();
  // A step with two interchangeable keys makes one branch per key, so left and right Control give
  // two top nodes.
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].first, KeyCode::LeftControl);
  EXPECT_EQ(top[0].second->NextNodes().size(), 2u);  // Z and Y share the Control node
  // Depth counts the keys from the root: Control is at 1 and Z at 2.
  EXPECT_EQ(top[1].second->NextNodes()[0].second->Depth, 2);

  Frame({KeyCode::RightControl});
  Frame({KeyCode::Z});
  Frame({}, {KeyCode::Z, KeyCode::RightControl});
  Frame({KeyCode::LeftControl});
  Frame({KeyCode::Z});
  // One "undo" comes by way of right Control and one by way of left Control.
  EXPECT_EQ(log, (std::vector<std::string>{"undo", "undo"}));
}

TEST_F(ShortcutManagerTest, ReleasingAModifierEndsTheChordBeforeNewOnesAreSought) {
  manager.RegisterShortcut({{KeyCode::LeftShift}, {KeyCode::A}}, Log("shift-a"), Log("shift-a-up"));
  manager.RegisterShortcut({{KeyCode::B}}, Log("b"), {});
  Frame({KeyCode::LeftShift});
  Frame({KeyCode::A});
  // Shift goes up in the same frame as B goes down, while A stays held. The broken chord runs its
  // release action first, and then B is found.
  Frame({KeyCode::B}, {KeyCode::LeftShift});
  EXPECT_EQ(log, (std::vector<std::string>{"shift-a", "shift-a-up", "b"}));
  EXPECT_EQ(manager.pressedNode()->Key, KeyCode::B);
}

}  // namespace
