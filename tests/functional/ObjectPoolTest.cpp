/*
 * Exercises an object pool that hands out the object returned last and calls its create, activate
 * and deactivate callbacks at set moments. String pools log each callback, so a test can compare
 * the exact order of calls. A deferred cycle returns objects without deactivating them, takes some
 * back, and then deactivates the rest in one call. The last test runs the same cycle on scene
 * objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "functional/ObjectPool.h"
#include "support/TestEnvironment.h"

using namespace melodeck::Functional;

namespace {

// A pool of named objects whose callbacks write a log: "+a" activate, "-a" deactivate, "new a".
class ObjectPoolTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture, so a pool must not outlive it. Names follow the creation
  // counter: the first object is "a", the second "b".
  ObjectPool<std::string> MakePool(int startCount = 0) {
    return ObjectPool<std::string>(
        [this] {
          std::string name(1, static_cast<char>('a' + created++));
          log.push_back("new " + name);
          return name;
        },
        [this](std::string s) { log.push_back("+" + s); }, [this](std::string s) { log.push_back("-" + s); },
        startCount);
  }
  std::vector<std::string> log;
  int created = 0;
};

using L = std::vector<std::string>;

TEST_F(ObjectPoolTest, StartCountCreatesAndDeactivates) {
  auto pool = MakePool(3);
  EXPECT_EQ(log, (L{"new a", "-a", "new b", "-b", "new c", "-c"}));
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(ObjectPoolTest, PlainAddAndGet) {
  auto pool = MakePool();
  // The empty pool has to create an object, which is handed out as made, without the activate
  // callback.
  EXPECT_EQ(pool.Get(), "a");
  EXPECT_EQ(log, L{"new a"});  // neither activated nor deactivated
  EXPECT_EQ(pool.Count(), 0);
  log.clear();
  pool.Add("x");
  EXPECT_EQ(pool.Get(), "x");
  EXPECT_EQ(log, (L{"-x", "+x"}));
}

TEST_F(ObjectPoolTest, DeferredCycleHidesOnlyWhatWasNotTakenAgain) {
  auto pool = MakePool();
  pool.AddWithoutDeactivating("a");
  pool.AddWithoutDeactivating("b");
  // Two deferred returns set the counter to 2; taking "b" off the top lowers it to 1, so only "a"
  // is left to deactivate.
  EXPECT_EQ(pool.GetWithoutActivating(), "b");
  EXPECT_TRUE(log.empty());
  pool.DeactivateUnusedObjects();
  EXPECT_EQ(log, L{"-a"});
  EXPECT_EQ(pool.Count(), 1);
  log.clear();
  pool.DeactivateUnusedObjects();  // the counter is 0 now
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(pool.Get(), "a");
  EXPECT_EQ(log, L{"+a"});
}

TEST_F(ObjectPoolTest, TakingMoreThanWasGivenBackFallsBackToGet) {
  auto pool = MakePool(1);  // a dormant
  log.clear();
  pool.AddWithoutDeactivating("x");
  // This uses up the one deferred return, so "x" never reaches a callback and the next two calls
  // find the counter at 0.
  EXPECT_EQ(pool.GetWithoutActivating(), "x");
  EXPECT_EQ(pool.GetWithoutActivating(), "a");  // plain Get: activates the dormant one
  EXPECT_EQ(pool.GetWithoutActivating(), "b");  // plain Get: creates
  pool.DeactivateUnusedObjects();
  EXPECT_EQ(log, (L{"+a", "new b"}));
}

TEST_F(ObjectPoolTest, DeactivationNeverReadsBelowTheBottomOfTheStack) {
  auto pool = MakePool();
  pool.AddWithoutDeactivating("a");
  pool.AddWithoutDeactivating("b");
  (void)pool.Get();  // a plain Get inside a cycle leaves the counter at 2
  (void)pool.Get();
  // Add deactivates "c" at once, and the leftover counter makes the later call deactivate it a
  // second time.
  pool.Add("c");
  log.clear();
  pool.DeactivateUnusedObjects();  // counter 2, one object left: only it is touched
  EXPECT_EQ(log, L{"-c"});
  EXPECT_EQ(pool.Count(), 1);
}

TEST(ObjectPoolGameObjectTest, PoolsSceneObjects) {
  testing_support::EngineFixture fx;
  int made = 0;
  // The constructor already runs the callbacks for its two starting objects, so the captured
  // counter has to be declared first.
  ObjectPool<engine::GameObject*> pool([&] { return engine::GameObject::Create("item " + std::to_string(made++)); },
                                       [](engine::GameObject* g) { g->SetActive(true); },
                                       [](engine::GameObject* g) { g->SetActive(false); }, 2);
  engine::GameObject* first = pool.Get();
  EXPECT_TRUE(first->activeSelf());
  engine::GameObject* second = pool.Get();
  pool.AddWithoutDeactivating(first);
  pool.AddWithoutDeactivating(second);
  // The second object was returned last and comes back first. It stays active throughout, while
  // the first is switched off by the deferred call.
  EXPECT_EQ(pool.GetWithoutActivating(), second);
  pool.DeactivateUnusedObjects();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(made, 2);
}

}  // namespace
