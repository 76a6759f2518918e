/*
 * Checks in which order and at what moment the engine calls a component's callbacks. Recorder
 * appends its id and the callback's name to the shared calls vector, and the tests compare that
 * vector with the full sequence expected, so a missing, extra or misplaced call fails. fx.Step()
 * runs one frame; waking and enabling happen inside the calls on the object, while destruction
 * waits for the end of the frame. Handles held across a destroy are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Shared by the Recorder instances of the running test; SetUp empties it, as an entry left by an
// earlier test would break the exact comparisons.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  // Read at each callback, so an id set after AddComponent on an active object comes too late for
  // Awake and OnEnable, which are logged under "r".
  std::string id = "r";
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  testing_support::EngineFixture fx;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  fx.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  calls.clear();
  fx.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
  calls.clear();
  Object::Destroy(go);
  EXPECT_TRUE(calls.empty()) << "destroy is deferred to the end of the frame";
  fx.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivationAndStartsOnce) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  fx.Step();
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  fx.Step();
  // Off and on again between two frames: OnDisable and OnEnable come before the next Update, but
  // Start has already run and is not repeated.
  go->SetActive(false);
  go->SetActive(true);
  fx.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                             "r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->set_enabled(false);
  go->SetActive(true);
  fx.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->id = "c";
  // Drops the wake-up entries made under the id "r", leaving just what the deactivation adds.
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, ConstructionScopeWakesAfterTheWholeTree) {
  Templates::Register("Test/Pair", [](Transform* parent) {
    auto* root = GameObject::Create("root", parent);
    auto* a = root->AddComponent<Recorder>();
    a->id = "a";
    calls.push_back("built a");
    auto* b = GameObject::Create("child", &root->transform())->AddComponent<Recorder>();
    b->id = "b";
    calls.push_back("built b");
    return root;
  });
  // Instantiate holds back the wake-up until the factory returns, so both ids are set by then, and
  // a is woken and enabled before b wakes.
  auto* root = Templates::Instantiate("Test/Pair");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"built a", "built b", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  EXPECT_THROW(Templates::Instantiate("Test/Missing"), std::out_of_range);
  Templates::Clear();
}

TEST_F(LifecycleTest, HandlesTurnDeadOnlyWhenDestroyHappens) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> componentRef(r);
  Object::Destroy(parent);
  EXPECT_TRUE(parentRef.alive());
  EXPECT_TRUE(parent->destroyQueued());
  fx.Step();
  EXPECT_FALSE(parentRef.alive());
  EXPECT_FALSE(componentRef.alive());
  // The handle compares equal to null although nobody reset it, and access through it throws
  // instead of touching the destroyed component.
  EXPECT_TRUE(componentRef == nullptr);
  EXPECT_THROW((void)componentRef->id, MissingReferenceException);
  EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  Object::Destroy(r);
  fx.Step();
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOtherComponentsRun) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom in update"); }
  };
  testing_support::LogCapture logs;
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("r")->AddComponent<Recorder>();
  // The exception is caught per component and frame: two steps log it twice, so the thrower goes
  // on being updated, and the recorder still gets both of its updates.
  fx.Step(2);
  EXPECT_EQ(logs.Count(LogType::Exception), 2);
  EXPECT_TRUE(logs.Contains("boom in update"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

}  // namespace
