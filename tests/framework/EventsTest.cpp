/*
 * Checks the static event registry: listeners are added per event class, a raise calls them in the
 * order they were added, and a removal takes away one registration at a time. The registry is
 * shared by the whole process, so the fixture empties it around each test. Listeners write into
 * `heard`, whose content and order are compared afterwards, while a log capture counts errors. The
 * later tests bind listeners to component methods and destroy the owning object to see which
 * listeners fall silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventListenersPack.h"
#include "framework/Events.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

struct PingEvent {
  int value = 0;
};
struct BaseEvent {};
struct DerivedEvent : BaseEvent {};

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override { Events::ClearForTests(); }
  // Runs before the fixture's members are destroyed, so listeners that captured `heard` are
  // dropped while it still exists.
  void TearDown() override { Events::ClearForTests(); }
  testing_support::EngineFixture fx;
  testing_support::LogCapture logs;
  std::vector<std::string> heard;
};

struct Listener : engine::Component {
  // Not owned. Must be set before an event arrives, since OnPing uses it without a null check.
  std::vector<std::string>* out = nullptr;
  std::string id;
  void OnPing(const PingEvent& e) { out->push_back(id + std::to_string(e.value)); }
};

TEST_F(EventsTest, RaisingAClassNobodyHearsDoesNothing) {
  Events::Raise(PingEvent{1});
  EXPECT_TRUE(logs.entries().empty());
}

TEST_F(EventsTest, DuplicateRegistrationIsCalledTwiceAndRemovedOnceAtATime) {
  auto l = EventListener<PingEvent>::Make([&](const PingEvent& e) { heard.push_back(std::to_string(e.value)); });
  Events::AddListener(l);
  // The same listener added again counts as a second registration: the first raise gives "1"
  // twice, one removal leaves one registration, and the second raise gives "2" once.
  Events::AddListener(l);
  Events::Raise(PingEvent{1});
  Events::RemoveListener(l);
  Events::Raise(PingEvent{2});
  EXPECT_EQ(heard, (std::vector<std::string>{"1", "1", "2"}));
}

TEST_F(EventsTest, RemovingFromAnEmptiedClassLogsButNotWhileOthersRemain) {
  auto a = EventListener<PingEvent>::Make([](const PingEvent&) {});
  auto b = EventListener<PingEvent>::Make([](const PingEvent&) {});
  Events::AddListener(a);
  Events::RemoveListener(b);  // never added, others remain: silent
  EXPECT_EQ(logs.Count(engine::LogType::Error), 0);
  Events::RemoveListener(a);
  EXPECT_EQ(Events::ListenerCount<PingEvent>(), 0u);
  // The class has no listeners left at this point, so this removal is the one that logs, unlike
  // the removal of `b` above.
  Events::RemoveListener(a);
  ASSERT_EQ(logs.Count(engine::LogType::Error), 1);
  EXPECT_EQ(logs.entries()[0].message, "Trying to RemoveListener of type PingEvent but listener is not registered");
  // A global switch, turned back on straight after the call so that later tests still get the
  // error. The count staying at 1 shows that this removal was silent.
  EventsConfiguration::ErrorOnRemovingNonExistentListener = false;
  Events::RemoveListener(a);
  EventsConfiguration::ErrorOnRemovingNonExistentListener = true;
  EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
}

TEST_F(EventsTest, ARaiseUsesTheListAsItWasWhenItBegan) {
  // Declared ahead of `first`, whose lambda captures both by reference; they must be filled before
  // the raise.
  EventListener<PingEvent> second, late;
  late = EventListener<PingEvent>::Make([&](const PingEvent&) { heard.push_back("late"); });
  auto first = EventListener<PingEvent>::Make([&](const PingEvent&) {
    heard.push_back("first");
    // Both changes count from the next raise on: `second` is still called in this one and `late`
    // is not.
    Events::RemoveListener(second);
    Events::AddListener(late);
  });
  second = EventListener<PingEvent>::Make([&](const PingEvent&) { heard.push_back("second"); });
  Events::AddListener(first);
  Events::AddListener(second);
  Events::Raise(PingEvent{});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  heard.clear();
  // Without this, the next raise would call `first` again and log its entry ahead of "late".
  Events::RemoveListener(first);
  Events::Raise(PingEvent{});
  EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
}

TEST_F(EventsTest, AThrowingListenerStopsTheRaiseAndReachesTheRaiser) {
  // Registered first, so it throws before the listener below gets its turn, and the exception
  // passes through Raise to the caller.
  Events::AddListener(EventListener<PingEvent>::Make([](const PingEvent&) { throw std::runtime_error("listener"); }));
  Events::AddListener(EventListener<PingEvent>::Make([&](const PingEvent&) { heard.push_back("after"); }));
  EXPECT_THROW(Events::Raise(PingEvent{}), std::runtime_error);
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventsTest, ClassesMatchExactly) {
  Events::AddListener(EventListener<DerivedEvent>::Make([&](const DerivedEvent&) { heard.push_back("derived"); }));
  Events::AddListener(EventListener<BaseEvent>::Make([&](const BaseEvent&) { heard.push_back("base"); }));
  // The explicit template argument decides the class, not the object passed: this is a raise of
  // BaseEvent, so the DerivedEvent listener stays silent.
  Events::Raise<BaseEvent>(DerivedEvent{});
  EXPECT_EQ(heard, (std::vector<std::string>{"base"}));
}

TEST_F(EventsTest, BoundMemberListenersCompareByTargetAndFunction) {
  auto* go = engine::GameObject::Create("a");
  auto* x = go->AddComponent<Listener>();
  x->out = &heard;
  x->id = "x";
  auto* y = go->AddComponent<Listener>();
  y->out = &heard;
  y->id = "y";
  Events::AddListener(EventListener<PingEvent>::Bind(x, &Listener::OnPing));
  Events::AddListener(EventListener<PingEvent>::Bind(y, &Listener::OnPing));
  // A newly bound listener equals the registered one because target and method match. Both
  // components share the method, so the target alone decides that `x` goes and `y` stays.
  Events::RemoveListener(EventListener<PingEvent>::Bind(x, &Listener::OnPing));
  Events::Raise(PingEvent{5});
  EXPECT_EQ(heard, (std::vector<std::string>{"y5"}));
}

TEST_F(EventsTest, PackRemovesOnlyItsOwnListenersWhenItsObjectIsDestroyed) {
  auto* go = engine::GameObject::Create("owner");
  auto* l = go->AddComponent<Listener>();
  l->out = &heard;
  l->id = "pack";
  auto direct = EventListener<PingEvent>::Make([&](const PingEvent&) { heard.push_back("direct"); });
  Events::AddListener(direct);
  Events::AddListenersPack(*l).AddListener(l, &Listener::OnPing).AddListener(
      EventListener<BaseEvent>::Make([&](const BaseEvent&) { heard.push_back("base"); }));
  Events::Raise(PingEvent{1});
  // The pack is tied to the component `l`, so its PingEvent and BaseEvent listeners both go with
  // the object. `direct` was added outside the pack and still hears the second ping.
  engine::Object::Destroy(go);
  fx.Step();
  Events::Raise(PingEvent{2});
  Events::Raise(BaseEvent{});
  EXPECT_EQ(heard, (std::vector<std::string>{"direct", "pack1", "direct"}));
  EXPECT_EQ(logs.Count(engine::LogType::Error), 0);
}

TEST_F(EventsTest, PackRemovalAfterADirectRemovalLogsTheError) {
  auto* go = engine::GameObject::Create("owner");
  auto* l = go->AddComponent<Listener>();
  l->out = &heard;
  auto& pack = Events::AddListenersPack(*l).AddListener(l, &Listener::OnPing);
  // Takes the registration away without the pack knowing. The class is then empty, so the pack's
  // own removal runs into the logged error.
  Events::RemoveListener(EventListener<PingEvent>::Bind(l, &Listener::OnPing));
  pack.RemoveAllListeners();
  EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
  // The pack forgot its entries in the first run, even though the removal failed, so no second
  // error follows.
  pack.RemoveAllListeners();
  EXPECT_EQ(logs.Count(engine::LogType::Error), 1) << "a second run removes nothing";
}

TEST_F(EventsTest, ListenerOfADestroyedObjectIsNeverCalled) {
  auto* go = engine::GameObject::Create("gone");
  auto* l = go->AddComponent<Listener>();
  l->out = &heard;
  Events::AddListener(EventListener<PingEvent>::Bind(l, &Listener::OnPing));
  // Nothing unregisters the listener here; the raise itself has to pass over a bound listener
  // whose target is gone.
  engine::Object::DestroyImmediate(go);
  Events::Raise(PingEvent{1});
  EXPECT_TRUE(heard.empty());
}

}  // namespace
