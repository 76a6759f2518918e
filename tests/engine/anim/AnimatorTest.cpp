/*
 * Drives an Animator through a small controller of three states, with a fake clock instead of real
 * time. The fixture builds the controller, and its Frame helper moves the clock and steps the
 * engine once. Behaviours write their enter and exit calls into a journal, and the idle clip
 * writes the frames it shows into a list, so the tests compare both with the expected order. Idle
 * goes to Blink when StateIndex is 3, Blink falls back to Idle by time, and 11 leads to Playing
 * from any state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "support/FakeEngineService.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Behaviours are added by type alone and get no pointer to the fixture, so they reach its log
// through this global. It is null outside a test's lifetime, and Note then does nothing.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& what) {
  if (journal != nullptr) journal->push_back(what);
}

// Like the note faces' idle behaviour: a variant on the first entry, another after two cycles,
// 10 when leaving.
class IdleBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
    Note("enter " + s.name);
    // No transition tests for 5, so the variant changes while the state stays Idle.
    if (first_) a.SetInteger("StateIndex", 5);
    first_ = false;
  }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
    lastNormalized = s.normalizedTime;
    // 3 is the value the transition from Idle to Blink waits for.
    if (s.normalizedTime >= 2.0f) a.SetInteger("StateIndex", 3);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override {
    Note("exit " + s.name);
    // Replaces the 3 that caused the exit; if it stayed, the return to Idle would meet the Blink
    // condition again at once.
    a.SetInteger("StateIndex", 10);
  }
  float lastNormalized = 0.0f;

 private:
  // Kept across exits, so a second entry into Idle leaves StateIndex alone.
  bool first_ = true;
};

class RecordingBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Note("enter " + s.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Note("exit " + s.name); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    journal = &log;
    auto owned = std::make_unique<testing_support::FakeEngineService>();
    // EngineService takes ownership below; this plain pointer stays for advancing the clock.
    fake = owned.get();
    EngineService::Implementation = std::move(owned);

    auto idleClip = std::make_shared<AnimationClip>();
    idleClip->name = "idle";
    // Four frames at 4 per second make a cycle of one second, so a default Frame of 0.125 s moves
    // normalized time by an eighth.
    idleClip->frameRate = 4.0f;
    idleClip->frameCount = 4;
    idleClip->apply = [this](GameObject&, int frame) { frames.push_back(frame); };

    controller = std::make_shared<AnimatorController>("Note Face");
    // The default 10 matches neither condition, 3 or 11, so the animator rests in Idle.
    controller->AddParameter("StateIndex", 10);
    AnimatorState idle{"Idle", idleClip};
    idle.AddBehaviour<IdleBehaviour>();
    idle.AddTransition(AnimatorTransition("Blink", {{"StateIndex", AnimatorCondition::Mode::Equals, 3}}));
    controller->AddState(std::move(idle));
    AnimatorState blink{"Blink"};
    blink.AddBehaviour<RecordingBehaviour>();
    blink.AddTransition(AnimatorTransition("Idle", {}, 0.5f));  // back after half a cycle
    controller->AddState(std::move(blink));
    AnimatorState playing{"Playing"};
    playing.AddBehaviour<RecordingBehaviour>();
    controller->AddState(std::move(playing));
    controller->AddAnyStateTransition(AnimatorTransition("Playing", {{"StateIndex", AnimatorCondition::Mode::Equals, 11}}));

    animator = GameObject::Create("face")->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(controller);
  }
  // The log dies with the fixture, so the global must not keep pointing at it.
  ~AnimatorTest() override { journal = nullptr; }
  void Frame(float seconds = 0.125f) {
    // The clock moves first, so that the step already sees the new time.
    fake->Advance(seconds);
    fx.Step();
  }

  testing_support::EngineFixture fx;
  testing_support::FakeEngineService* fake = nullptr;
  std::shared_ptr<AnimatorController> controller;
  Animator* animator = nullptr;
  std::vector<std::string> log;
  std::vector<int> frames;
};

TEST_F(AnimatorTest, EntersTheDefaultStateAndShowsItsFramesInTime) {
  EXPECT_FALSE(animator->hasState());
  EXPECT_EQ(animator->GetInteger("StateIndex"), 10);
  for (int i = 0; i < 9; ++i) Frame();  // 1.125 s at 4 frames per second
  EXPECT_EQ(log.front(), "enter Idle");
  EXPECT_EQ(animator->GetInteger("StateIndex"), 5);  // the first entry picked a variant
  // Nine updates give five entries: the clip is applied when its frame number changes, every 0.25
  // s, and the last 0 is the start of the second cycle at 1.0 s.
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0}));
  auto info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_NEAR(info.normalizedTime, 1.125f, 1e-5f);
}

TEST_F(AnimatorTest, NormalizedTimeDrivesBehavioursAndTransitions) {
  // 16 × 0.125 s = 2.0 cycles, the idle behaviour's limit; the 3 it sets is acted on within the
  // same frame.
  for (int i = 0; i < 16; ++i) Frame();  // two cycles of the idle clip: the variant changes to 3
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Blink"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Blink"}));
  EXPECT_EQ(animator->GetInteger("StateIndex"), 10);  // set on leaving the idle state
  // Blink has no clip and its cycle counts as one second, so 4 × 0.125 s reaches the exit time of
  // 0.5.
  for (int i = 0; i < 4; ++i) Frame();                 // half a second: the exit time
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(log.back(), "enter Idle");
  EXPECT_EQ(animator->GetInteger("StateIndex"), 10);  // only the first entry picks a variant
  auto& idle = dynamic_cast<IdleBehaviour&>(*animator->behaviours("Idle").front());
  Frame();
  // Normalized time began again at the return to Idle, so one frame gives 0.125 and not a
  // continued count.
  EXPECT_NEAR(idle.lastNormalized, 0.125f, 1e-5f);
}

TEST_F(AnimatorTest, AnyStateTransitionsFollowTheParameterAndPlayJumps) {
  Frame();
  animator->SetInteger("StateIndex", 11);
  Frame();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Playing"));
  Frame();  // no transition to itself
  EXPECT_EQ(std::count(log.begin(), log.end(), "enter Playing"), 1);
  // Play switches at once, with no Frame in between, and starts at the given normalized time.
  animator->Play("Blink", 0.25f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Blink"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);

  testing_support::LogCapture logs;
  // An unknown parameter is logged, and an unknown state name leaves the current state as it is.
  animator->SetInteger("Missing", 1);
  animator->Play("Nowhere");
  EXPECT_TRUE(logs.Contains("Parameter 'Missing' does not exist."));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Blink"));
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehavioursAndDisableForgetsTheState) {
  auto* other = GameObject::Create("other")->AddComponent<Animator>();
  other->set_runtimeAnimatorController(controller);
  // Both animators share one controller, yet each holds its own behaviour objects; otherwise
  // `first_` would be used up by whichever entered Idle first.
  EXPECT_NE(other->behaviours("Idle").front().get(), animator->behaviours("Idle").front().get());
  Frame();
  EXPECT_EQ(animator->GetInteger("StateIndex"), 5);
  EXPECT_EQ(other->GetInteger("StateIndex"), 5);

  // Deactivating drops the state and puts the parameters back to their defaults, here from 5 to
  // 10.
  animator->gameObject().SetActive(false);
  EXPECT_FALSE(animator->hasState());
  EXPECT_EQ(animator->GetInteger("StateIndex"), 10);
  animator->gameObject().SetActive(true);
  // Cleared so that the front entry can come only from the entry after reactivation.
  log.clear();
  Frame();
  EXPECT_EQ(log.front(), "enter Idle");
}

}  // namespace
