/*
 * Checks that a replay passes or fails by the errors logged while it ran. A planted component
 * either logs an error or throws in its third update, and a case without it must pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "devtools/EditorReplay.h"
#include "devtools/EditorSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "support/TempDir.h"

using namespace melodeck;

namespace {

// Logs an error, or throws, at its third frame.
class FailsAtThirdFrame : public engine::Component {
 public:
  void Update() override {
    // The count equals 3 only once, so the fault yields a single error however long the replay
    // lasts.
    if (++frames != 3) return;
    if (throws) throw std::runtime_error("thrown at the third frame");
    engine::Debug::LogError("logged at the third frame");
  }
  bool throws = false;
  int frames = 0;
};

}  // namespace

// What `melodeck-tool editor run` fails on: an error or exception logged during the replay.
TEST(EditorReplayTest, AReplayFailsOnWhatItLoggedAsErrors) {
  struct Case {
    const char* name;
    bool fault, throws;
    const char* error;
  };
  for (const Case& c : {Case{"clean", false, false, ""}, Case{"error", true, false, "Error: logged at the third frame"},
                        Case{"exception", true, true, "thrown at the third frame"}}) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir folder;
    EditorSession::Options options;
    options.dataDir = folder.path() / "data";
    options.cacheDir = folder.path() / "cache";
    EditorSession session(options);
    session.OpenScore(std::nullopt);
    // The flag is set before any frame is stepped, so it is in place when the third update comes.
    if (c.fault) engine::GameObject::Create("Fault")->AddComponent<FailsAtThirdFrame>()->throws = c.throws;
    const EditorReplay::Result result = EditorReplay::Run(session, std::make_shared<InputFrames>(5));
    // The fault strikes at frame 3 of 5, so this also shows that neither an error nor an exception
    // cuts the replay short.
    EXPECT_EQ(result.framesReplayed, 5);
    EXPECT_EQ(result.passed(), !c.fault);
    // The clean case has no error to inspect, and front() needs one.
    if (!c.fault) continue;
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
  }
}
