/*
 * Checks the timeline of a scene change: the cover fades up, the old scene unloads, the new one is
 * built and the cover clears. The fixture builds a loader, registers two empty scenes and logs the
 * loader's events and the scene builds with the fake clock's time. Tests start a change and run
 * frames until the loader switches its own object off. Times and alphas are logged with fixed
 * decimals, so they can be compared as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/EngineService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/scenes/SceneLoader.h"
#include "functional/DontDestroyOnLoad.h"
#include "support/FakeEngineService.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    auto fake = std::make_unique<testing_support::FakeEngineService>();
    clock = fake.get();
    engine::EngineService::Implementation = std::move(fake);
    SceneLoader::ResetForTests();
    for (SceneId id : {SceneId::Intro, SceneId::ProjectManager}) {
      std::string name = SceneIdExtensions::ToSceneName(id);
      engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) { Log("built " + name); });
    }
    auto* app = engine::GameObject::Create("[Application]");
    // The loader sits below this object, which is kept across scene changes, so one loader can run
    // several changes in a row.
    app->AddComponent<DontDestroyOnLoad>();
    // Open until the constructor returns, so the loader gets its background and loading items
    // while the scope is still active.
    engine::ConstructionScope scope;
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Scene Transitioner", &app->transform());
    auto* bg = engine::GameObject::CreateWith<engine::RectTransform>("Background", &go->transform());
    background = bg->AddComponent<engine::Graphic>();
    // The cover starts opaque, so the alpha of 0 at the start of the first test is the loader's
    // own doing.
    background->set_color(engine::Color(0, 0, 0, 1));
    auto* items = engine::GameObject::CreateWith<engine::RectTransform>("Loading", &go->transform());
    group = items->AddComponent<engine::CanvasGroup>();
    loader = go->AddComponent<SceneLoader>();
    loader->backgroundImage = background;
    loader->fadableLoadingItems = group;
    SceneLoader::OnBeforeSceneUnload.Add([this] {
      Log("before unload of " + engine::SceneManager::GetActiveScene().name() + " alpha " + Alpha());
    });
    SceneLoader::OnAfterSceneLoad.Add([this] { Log("after load of " + engine::SceneManager::GetActiveScene().name()); });
  }
  ~SceneLoaderTest() override {
    SceneLoader::ResetForTests();
    engine::Tweens::Reset();
  }

  std::string Alpha() const {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", background->color().a);
    return text;
  }
  void Log(const std::string& what) {
    char t[16];
    std::snprintf(t, sizeof t, "%.3f ", clock->now);
    log.push_back(t + what);
  }
  void Frame() {
    // The clock moves before the step, so work in frame n is logged at n/60 s: frame 9 at 0.150,
    // frame 10 at 0.167.
    clock->Advance(1.0f / 60.0f);
    fx.Step();
  }
  // Frames until the loader is idle again, at most `limit`.
  int RunUntilIdle(int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (!loader->gameObject().activeSelf()) return i + 1;
    }
    // The limit ran out with the loader still active; otherwise the result is the number of frames
    // used.
    return -1;
  }

  testing_support::EngineFixture fx;
  testing_support::FakeEngineService* clock = nullptr;
  engine::Graphic* background = nullptr;
  engine::CanvasGroup* group = nullptr;
  SceneLoader* loader = nullptr;
  std::vector<std::string> log;
};

TEST_F(SceneLoaderTest, AChangeFadesOutLoadsSettlesAndFadesIn) {
  ASSERT_FALSE(loader->gameObject().activeSelf());
  EXPECT_EQ(background->color().a, 0.0f);
  SceneLoader::LoadScene(SceneId::Intro);
  EXPECT_TRUE(loader->gameObject().activeSelf());
  EXPECT_TRUE(background->raycastTarget());
  int frames = RunUntilIdle();
  ASSERT_GT(frames, 0);
  // 0.15 s of fade-out (9 frames), the load at the end of that frame, three frames under the
  // cover, then 0.4 s of fade-in (24 frames).
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "0.150 before unload of Untitled alpha 1.00");
  EXPECT_EQ(log[1], "0.150 built Intro");
  EXPECT_EQ(log[2], "0.167 after load of Intro");
  // About 0.617 s; the tolerance is a little more than one frame.
  EXPECT_NEAR(clock->now, 0.167f + 3.0f / 60.0f + 0.4f, 0.02f);
  EXPECT_EQ(background->color().a, 0.0f);
  EXPECT_FALSE(background->raycastTarget());
  EXPECT_EQ(group->alpha, 0.0f);  // a quick load never shows the indicator
  EXPECT_FALSE(SceneLoader::IsChanging());
}

TEST_F(SceneLoaderTest, AnInstantChangeSkipsTheFadesButRaisesBothEvents) {
  SceneLoader::LoadScene(SceneId::ProjectManager, true);
  int frames = RunUntilIdle();
  // The unload event is raised inside LoadScene, at 0.000 and with no cover. The load event comes
  // two frames later, and the loader is idle in that same frame.
  EXPECT_EQ(frames, 2);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "0.000 before unload of Untitled alpha 0.00");
  EXPECT_EQ(log[2], "0.033 after load of Project Manager");
}

TEST_F(SceneLoaderTest, ANewChangeDuringTheFadeOutStartsOverFromThePartialCover) {
  SceneLoader::LoadScene(SceneId::Intro);
  // Five of the nine fade-out frames. The second call replaces the first, so Intro is never built,
  // and the cover goes on from its present alpha instead of clearing first.
  for (int i = 0; i < 5; ++i) Frame();
  float partial = background->color().a;
  EXPECT_GT(partial, 0.2f);
  EXPECT_LT(partial, 1.0f);
  SceneLoader::LoadScene(SceneId::ProjectManager);
  Frame();
  EXPECT_GE(background->color().a, partial);
  RunUntilIdle();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[1].find("built Project Manager"), std::string::npos);
}

TEST_F(SceneLoaderTest, AnUnknownSceneIdChangesNothing) {
  // An unknown id and an unregistered name both throw before the loader is switched on, so a
  // failed call leaves it idle.
  EXPECT_THROW(SceneLoader::LoadScene(static_cast<SceneId>(42)), UnknownEnumValueException);
  EXPECT_FALSE(loader->gameObject().activeSelf());
  EXPECT_THROW(SceneLoader::LoadScene("Nowhere"), std::invalid_argument);
  EXPECT_FALSE(loader->gameObject().activeSelf());
}

TEST_F(SceneLoaderTest, AHeldBackLoadIsUsedByTheNextChange) {
  SceneLoader::StartLoadSceneAsync(SceneId::ProjectManager);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(log.empty());  // held back
  SceneLoader::CompleteLoadSceneAsync(true);
  RunUntilIdle();
  // Three entries and no more: the held load is the one that completes, and the scene is not built
  // a second time.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[1].find("built Project Manager"), std::string::npos);
}

TEST_F(SceneLoaderTest, TheLoaderSurvivesTheChange) {
  SceneLoader::LoadScene(SceneId::Intro);
  RunUntilIdle();
  SceneLoader::LoadScene(SceneId::ProjectManager);
  RunUntilIdle();
  EXPECT_EQ(SceneLoader::instance(), loader);
  EXPECT_EQ(log.size(), 6u);
}

}  // namespace
