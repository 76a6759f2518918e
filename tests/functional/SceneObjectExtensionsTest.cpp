/*
 * Tests helpers that work on live engine objects: transforms, routines, scene loading, cameras,
 * sprites and 2D colliders. Each test builds its objects under an engine fixture, calls a helper,
 * and steps frames where the effect is delayed. The retry tests also replace the engine service
 * with a fake clock, so that waiting time passes only when a test advances it. Later sections need
 * no shared fixture class and create their engine locally.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "functional/AsyncExtensions.h"
#include "functional/ComponentExtensions.h"
#include "functional/DontDestroyOnLoad.h"
#include "functional/TransformExtensions.h"
#include "engine/input/EngineService.h"
#include "support/FakeEngineService.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using engine::Vector3;
using TE = TransformExtensions;

namespace {

// Holds the engine for one test and offers short ways to build a hierarchy and to read a walk as
// names.
class SceneObjectExtensionsTest : public ::testing::Test {
 protected:
  testing_support::EngineFixture fx;
  engine::Transform& Make(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->transform();
  }
  // Each call iterates the walk from its start, so calling it twice on one walk also tests that
  // passes are independent.
  static std::vector<std::string> Names(const TransformWalk& walk) {
    std::vector<std::string> out;
    for (engine::Transform& t : walk) out.push_back(t.gameObject().name());
    return out;
  }
};

TEST_F(SceneObjectExtensionsTest, ComponentSettersKeepTheOtherComponents) {
  auto& t = Make("t");
  t.set_localPosition({5, 6, 7});
  // Only x and y change, so z keeps its 7; adding 1 makes it 8, and setting x to 9 gives (9, 2,
  // 8).
  TE::SetLocalPositionXY(t, 1, 2);
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 7));
  TE::AddToLocalPositionZ(t, 1);
  TE::SetLocalPositionX(t, 9);
  EXPECT_EQ(t.localPosition(), Vector3(9, 2, 8));

  auto& child = Make("child", &t);
  // These setters work in world space. The parent stands at (9, 2, 8), so a world position of (3,
  // 5, 8) is stored locally as (-6, 3, 0).
  TE::SetPositionXY(child, 3, 4);
  TE::AddToPositionY(child, 1);
  EXPECT_EQ(child.position(), Vector3(3, 5, 8));
  EXPECT_EQ(child.localPosition(), Vector3(-6, 3, 0));

  t.set_localScale({2, 3, 5});
  // The factor is new x over old x, here 4 / 2 = 2, so y goes from 3 to 6. The 2D form leaves z at
  // 5, while the full form below doubles it to 10.
  TE::SetLocalScaleXAndKeepAspect2D(t, 4);
  EXPECT_EQ(t.localScale(), Vector3(4, 6, 5));
  t.set_localScale({2, 3, 5});
  TE::SetLocalScaleXAndKeepAspect(t, 4);
  EXPECT_EQ(t.localScale(), Vector3(4, 6, 10));
  // Here y sets the factor: 3 / 6 = 0.5 halves x from 4 to 2 and leaves z alone.
  TE::SetLocalScaleYAndKeepAspect2D(t, 3);
  EXPECT_EQ(t.localScale(), Vector3(2, 3, 10));
  TE::AddToLocalScaleZ(t, -9);
  TE::SetLocalScaleXY(t, 1, 1);
  EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

TEST_F(SceneObjectExtensionsTest, IterateChildrenRecursivelyIsALazyPreOrderWalk) {
  auto& root = Make("root");
  auto& a = Make("a", &root);
  Make("a1", &a);
  Make("b", &root);
  int filterCalls = 0;
  // The true argument includes the root itself. The filter hides a single node but not its
  // subtree: "a" is left out while its child "a1" is still visited.
  auto walk = TE::IterateChildrenRecursively(root, true, [&](engine::Transform& t) {
    ++filterCalls;
    return t.gameObject().name() != "a";
  });
  EXPECT_EQ(filterCalls, 0);  // nothing is visited before the first step
  EXPECT_EQ(Names(walk), (std::vector<std::string>{"root", "a1", "b"}));
  EXPECT_EQ(Names(walk), (std::vector<std::string>{"root", "a1", "b"}));  // every pass is independent
  // Four nodes are tested in each of two passes, including the rejected "a".
  EXPECT_EQ(filterCalls, 8);
  EXPECT_EQ(Names(TE::IterateChildrenRecursively(root, false)), (std::vector<std::string>{"a", "a1", "b"}));

  // The filter works as in the walk: "a" keeps layer 0, but its child still gets layer 5.
  TE::SetLayerRecursively(root, 5, [](engine::Transform& t) { return t.gameObject().name() != "a"; });
  EXPECT_EQ(root.gameObject().layer(), 5);
  EXPECT_EQ(a.gameObject().layer(), 0);
  EXPECT_EQ(a.GetChild(0).gameObject().layer(), 5);
}

TEST_F(SceneObjectExtensionsTest, DestroyAllChildrenDestroysEveryChildAtTheEndOfTheFrame) {
  auto& root = Make("root");
  for (int i = 0; i < 3; ++i) Make("c" + std::to_string(i), &root);
  TE::DestroyAllChildren(root);
  // Destruction is deferred, so the children are still attached until the frame has run.
  EXPECT_EQ(root.childCount(), 3);
  fx.Step();
  EXPECT_EQ(root.childCount(), 0);
}

// A component with an endless routine, whose counter shows whether it is still being run. The
// retry tests use it merely as a host for their own routines.
struct Looper : engine::Component {
  int ticks = 0;
  engine::Routine Loop() {
    while (true) {
      ++ticks;
      // Gives control back until the next frame; without it the loop would never return to the
      // engine.
      co_yield nullptr;
    }
  }
};

TEST_F(SceneObjectExtensionsTest, StopAndNullRoutineStopsAndClearsAndIgnoresAnEmptyHandle) {
  auto* c = engine::GameObject::Create("c")->AddComponent<Looper>();
  engine::RoutineHandle handle;
  ComponentExtensions::StopAndNullRoutine(*c, handle);  // nothing to stop
  handle = c->StartRoutine(c->Loop());
  fx.Step(2);
  ComponentExtensions::StopAndNullRoutine(*c, handle);
  EXPECT_FALSE(handle.valid());
  // The count is taken after the stop and must stay the same over two more frames, which shows
  // that the routine itself ended and not just the handle.
  int ticks = c->ticks;
  fx.Step(2);
  EXPECT_EQ(c->ticks, ticks);
}

TEST_F(SceneObjectExtensionsTest, DontDestroyOnLoadKeepsItsObjectAcrossLoads) {
  engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
  auto* kept = engine::GameObject::Create("[Application]");
  kept->AddComponent<DontDestroyOnLoad>();
  auto* gone = engine::GameObject::Create("gone");
  // These references can still be asked whether their object lives after the load has destroyed
  // it; the raw pointer to a destroyed object could not be used for that.
  engine::Ref<engine::GameObject> keptRef(kept), goneRef(gone);
  engine::SceneManager::LoadSceneAsync("Next");
  fx.Step();
  EXPECT_TRUE(keptRef.alive());
  EXPECT_FALSE(goneRef.alive());
}

// Runs a retry routine against a hand-driven clock. The callbacks record what the routine asks of
// them, so tests can check attempts, delays and token sources separately.
class TimedRetryTest : public SceneObjectExtensionsTest {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<testing_support::FakeEngineService>();
    // The raw pointer is taken before ownership moves to the engine service, which keeps the fake
    // alive from then on.
    clock = fake.get();
    engine::EngineService::Implementation = std::move(fake);
    host = engine::GameObject::Create("host")->AddComponent<Looper>();
  }
  void Frame(float seconds) {
    // The clock moves before the step, so routines resumed in this frame already see the new time.
    clock->Advance(seconds);
    fx.Step();
  }
  testing_support::FakeEngineService* clock = nullptr;
  Looper* host = nullptr;
  std::vector<int> retryTimesAsked;
  int attempts = 0;
  // Number of the first attempt that succeeds; a large value keeps the action failing for the
  // whole test.
  int succeedAt = 3;
  // The source built most recently, kept so that a test can cancel the wait in progress.
  std::shared_ptr<CancellationTokenSource> source;
  int sourcesBuilt = 0;

  // Starts the routine with an action that finishes at once and a delay of one second. By default
  // nothing asks it to stop.
  engine::RoutineHandle Start(std::function<bool()> shouldStop = [] { return false; }) {
    return host->StartRoutine(AsyncExtensions::TimedRetry(
        [this](bool& ok) -> engine::Routine {
          ++attempts;
          // The outcome is passed back through the reference, which the retry routine reads once
          // the action has finished.
          ok = attempts >= succeedAt;
          co_return;
        },
        [this](int n) {
          retryTimesAsked.push_back(n);
          return 1.0;
        },
        std::move(shouldStop),
        [this] {
          ++sourcesBuilt;
          source = std::make_shared<CancellationTokenSource>();
          return source;
        }));
  }
};

TEST_F(TimedRetryTest, RetriesAfterEachDelayUntilTheActionSucceeds) {
  auto handle = Start();
  // The first attempt runs inside the start call, before any frame.
  EXPECT_EQ(attempts, 1);
  Frame(0.5f);
  EXPECT_EQ(attempts, 1);
  // The waits add up to 0.5 + 0.6 = 1.1 seconds, past the one-second delay, so the second attempt
  // runs in this frame.
  Frame(0.6f);
  EXPECT_EQ(attempts, 2);
  Frame(1.1f);
  EXPECT_EQ(attempts, 3);
  EXPECT_TRUE(handle.isDone());
  // The delay was requested for the third attempt too, although that one succeeded and needed no
  // wait.
  EXPECT_EQ(retryTimesAsked, (std::vector<int>{0, 1, 2}));
}

TEST_F(TimedRetryTest, CancellingTheTokenForcesARetryWithTheSameCount) {
  auto handle = Start();
  // Cancelling ends the wait early: 0.1 seconds are enough for a second attempt. It gets a new
  // token source, but the count stays at 0 and the delay is not requested again.
  source->Cancel();
  Frame(0.1f);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(sourcesBuilt, 2);
  EXPECT_EQ(retryTimesAsked, (std::vector<int>{0}));
}

TEST_F(TimedRetryTest, StopsWhenAskedAndFailsOnAnInvalidDelay) {
  succeedAt = 100;
  // The stop condition becomes true with the second attempt, so the routine ends instead of trying
  // a third time.
  auto handle = Start([this] { return attempts >= 2; });
  Frame(1.1f);
  EXPECT_EQ(attempts, 2);
  Frame(1.1f);
  EXPECT_TRUE(handle.isDone());

  testing_support::LogCapture logs;
  attempts = 0;
  // A negative delay ends the routine during the start call, and the error shows up as one logged
  // exception instead of being thrown at the caller.
  auto bad = host->StartRoutine(AsyncExtensions::TimedRetry(
      [](bool& ok) -> engine::Routine {
        ok = false;
        co_return;
      },
      [](int) { return -1.0; }, [] { return false; }, [] { return std::make_shared<CancellationTokenSource>(); }));
  EXPECT_TRUE(bad.isDone());
  EXPECT_EQ(logs.Count(engine::LogType::Exception), 1);
}

TEST_F(TimedRetryTest, AZeroDelayWaitsAFramePerRetry) {
  succeedAt = 100;
  auto handle = host->StartRoutine(AsyncExtensions::TimedRetry(
      [this](bool& ok) -> engine::Routine {
        ++attempts;
        ok = false;
        co_return;
      },
      [](int) { return 0.0; }, [] { return false; }, [] { return std::make_shared<CancellationTokenSource>(); }));
  EXPECT_EQ(attempts, 1);
  // No time passes, yet one frame brings exactly one more attempt, so a zero delay cannot spin
  // inside a single frame.
  Frame(0.0f);
  EXPECT_EQ(attempts, 2);
}

}  // namespace

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "functional/CameraExtensions.h"
#include "functional/SpriteRendererExtensions.h"

namespace {

TEST(CameraExtensionsTest, SizesOfAnOrthographicView) {
  engine::EngineOptions options;
  options.width = 1920;
  options.height = 1080;
  // The screen size has to be in the options before the engine is built from them.
  testing_support::EngineFixture fx(options);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->set_orthographicSize(5);
  // The results are in world units: 5 upwards, and 5 * 1920 / 1080 = 8.889 sideways. The two full
  // sizes below are twice that.
  engine::Vector2 half = CameraExtensions::GetViewHalfSizeInPixels(*camera);
  EXPECT_NEAR(half.x, 8.888889f, 1e-5f);
  EXPECT_FLOAT_EQ(half.y, 5.0f);
  engine::Vector2 screen = CameraExtensions::GetScreenSizeInWorldUnits(*camera);
  EXPECT_NEAR(screen.x, 17.777778f, 1e-4f);
  EXPECT_NEAR(screen.y, 10.0f, 1e-4f);
  engine::Vector2 viewport = CameraExtensions::GetViewportSizeInWorldUnits(*camera);
  EXPECT_NEAR(viewport.x, 17.777778f, 1e-4f);
  EXPECT_NEAR(viewport.y, 10.0f, 1e-4f);
  // From z = -10 the point at z = 0 lies in front of the camera. x = 8 is inside the half width of
  // 8.889 and x = 9 is outside.
  camera->transform().set_position({0, 0, -10});
  EXPECT_TRUE(CameraExtensions::IsWorldPointVisible(*camera, {8, 4.9f, 0}));
  EXPECT_FALSE(CameraExtensions::IsWorldPointVisible(*camera, {9, 0, 0}));
  EXPECT_FALSE(CameraExtensions::IsWorldPointVisible(*camera, {0, 0, -20}));
  // The last argument drops the depth test, so a point behind the camera counts as visible if it
  // fits the view sideways and upwards.
  EXPECT_TRUE(CameraExtensions::IsWorldPointVisible(*camera, {0, 0, -20}, true));
}

TEST(SpriteRendererExtensionsTest, SetAlphaKeepsTheColour) {
  testing_support::EngineFixture fx;
  auto* r = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
  r->set_color({0.2f, 0.4f, 0.6f, 1.0f});
  // Only the fourth component changes; red, green and blue must come back exactly as set.
  SpriteRendererExtensions::SetAlpha(*r, 0.5f);
  EXPECT_EQ(r->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "functional/Physics2DExtension.h"

namespace {

// Each cast tests one given collider, so other objects on the ray's path do not block it.
TEST(Physics2DExtensionTest, CastsAgainstOneColliderOnly) {
  testing_support::EngineFixture fx;
  auto* boxObject = engine::GameObject::Create("box");
  boxObject->transform().set_position({5, 0, 0});
  boxObject->transform().set_localScale({2, 2, 1});
  auto* box = boxObject->AddComponent<engine::BoxCollider2D>();  // world x 4..6, y -1..1
  auto* circle = engine::GameObject::Create("circle")->AddComponent<engine::CircleCollider2D>();
  circle->transform().set_position({2, 0, 0});  // in front of the box, but not cast against
  engine::RaycastHit2D hit;
  ASSERT_TRUE(Physics2DExtension::Raycast(*box, {{0, 0}, {1, 0}}, hit, 100));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  EXPECT_EQ(hit.point, engine::Vector2(4, 0));
  // The near side is 4 units away, beyond the limit of 3.5.
  EXPECT_FALSE(Physics2DExtension::Raycast(*box, {{0, 0}, {1, 0}}, hit, 3.5f));  // too short
  EXPECT_FALSE(Physics2DExtension::Raycast(*box, {{0, 0}, {-1, 0}}, hit, 100));  // pointing away
  EXPECT_FALSE(Physics2DExtension::Raycast(*box, {{0, 2}, {1, 0}}, hit, 100));   // passes above
  ASSERT_TRUE(Physics2DExtension::Raycast(*box, {{5, 0}, {1, 0}}, hit, 100));    // starts inside
  EXPECT_EQ(hit.distance, 0.0f);

  // The direction has length 2, but the distance is still in world units: the circle's near edge
  // is at 2 - 0.5 = 1.5.
  ASSERT_TRUE(Physics2DExtension::Raycast(*circle, {{0, 0}, {2, 0}}, hit, 100));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);

  auto* poly = engine::GameObject::Create("poly")->AddComponent<engine::PolygonCollider2D>();
  poly->set_points({{0, 10}, {2, 10}, {1, 12}});
  // The ray goes up at x = 1 and meets the triangle's lower edge, which runs from (0, 10) to (2,
  // 10).
  ASSERT_TRUE(Physics2DExtension::Raycast(*poly, {{1, 0}, {0, 1}}, hit, 100));
  EXPECT_NEAR(hit.distance, 10.0f, 1e-5f);
  box->set_enabled(false);
  // The same ray hit this box at the start of the test, so only the disabled state explains the
  // miss.
  EXPECT_FALSE(Physics2DExtension::Raycast(*box, {{0, 0}, {1, 0}}, hit, 100));
}

}  // namespace
