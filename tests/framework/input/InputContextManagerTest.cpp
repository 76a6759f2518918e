/*
 * Checks how the static InputContextManager orders input contexts, offers them keys and lets them
 * join or leave. AddContext and RemoveContext merely queue a change; ProcessContexts offers input
 * to the active contexts from the highest priority down, and ApplyPendingChanges then carries out
 * the queue. A context stops the pass by being exclusive, or hides a key from those below by
 * consuming it. Most tests run these two steps by hand with faked keys and compare the recorded
 * ids. The later ones cover the scene component that owns a context, the manager component and the
 * collecting of mappers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/input/IInputMapper.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/InputContextManager.h"
#include "framework/input/InputTestSupport.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using engine::KeyCode;

namespace {

// The manager's state is static and outlives a test, so it is reset on both sides. TearDown runs
// while the members still exist, before the callbacks' target list is gone.
class InputContextManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { InputContextManager::ResetForTests(); }
  void TearDown() override { InputContextManager::ResetForTests(); }

  testing_support::EngineFixture fx;
  testing_support::LogCapture logs;
  input_test::InputFake& in = input_test::InstallFake();
  std::vector<std::string> calls;

  // Builds a context that records its id when Escape goes down. With consume true the callback
  // claims the key, which hides it from lower contexts; with false the key travels on, so
  // exclusivity can be tested by itself.
  std::shared_ptr<InputContext> Context(const std::string& id, int priority, bool exclusive = false, bool consume = false) {
    auto c = std::make_shared<InputContext>(priority, exclusive);
    c->AddKeyListener(KeyCode::Escape, KeyState::Down, [this, id, consume](KeyCode, KeyState) {
      calls.push_back(id);
      return consume;
    });
    return c;
  }
  // One frame of the manager: its per-frame step, then its end-of-frame step.
  void Frame() {
    // Processing comes before applying, so a context added just before Frame gets no input in that
    // Frame and its first input in the next.
    InputContextManager::ProcessContexts();
    InputContextManager::ApplyPendingChanges();
  }
};

// No callback here consumes Escape, so the dialog silences the others purely by being exclusive at
// the top.
TEST_F(InputContextManagerTest, HighestPriorityFirstDownToTheFirstExclusive) {
  auto screen = Context("screen", 100);
  auto panel = Context("panel", 300);
  auto dialog = Context("dialog", 10001, true);
  auto lower = Context("lower", 0);
  for (auto& c : {screen, panel, lower}) InputContextManager::AddContext(c);
  Frame();  // they join at the end of this frame
  in.Press(KeyCode::Escape);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"panel", "screen", "lower"}));
  calls.clear();
  // The dialog waits through the first Frame, in which the other three are called again, and is
  // alone in the second. Escape counts as newly pressed in both, since the fake is not moved to
  // its next frame.
  InputContextManager::AddContext(dialog);
  Frame();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"panel", "screen", "lower", "dialog"}));
  EXPECT_TRUE(InputContextManager::IsBeingProcessed(dialog.get()));
  EXPECT_FALSE(InputContextManager::IsBeingProcessed(panel.get()));
  EXPECT_FALSE(InputContextManager::IsBeingProcessed(screen.get()));
}

// The lower context is added first, so the result shows that priority decides the order and not
// the time of joining.
TEST_F(InputContextManagerTest, ConsumedKeysAreHiddenFromLowerContexts) {
  auto top = Context("top", 200, false, true);
  auto bottom = Context("bottom", 100);
  InputContextManager::AddContext(bottom);
  InputContextManager::AddContext(top);
  Frame();
  in.Press(KeyCode::Escape);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"top"}));
}

// Walks one context through waiting, active, leaving and gone. The return value tells whether a
// request was queued: adding fails while the context waits or is active, even if it is about to
// leave, and removing fails the second time.
TEST_F(InputContextManagerTest, JoiningAndLeavingTakeEffectAtTheEndOfTheFrame) {
  auto c = Context("c", 1);
  in.Press(KeyCode::Escape);
  EXPECT_TRUE(InputContextManager::AddContext(c));
  EXPECT_FALSE(InputContextManager::AddContext(c));  // already waiting
  InputContextManager::ProcessContexts();
  EXPECT_TRUE(calls.empty());  // not in this frame
  InputContextManager::ApplyPendingChanges();
  EXPECT_FALSE(InputContextManager::AddContext(c));  // active
  EXPECT_TRUE(InputContextManager::RemoveContext(c));
  EXPECT_FALSE(InputContextManager::RemoveContext(c));  // already waiting to leave
  EXPECT_FALSE(InputContextManager::AddContext(c));     // still active
  InputContextManager::ProcessContexts();
  EXPECT_EQ(calls.size(), 1u);  // input until the end of the frame
  InputContextManager::ApplyPendingChanges();
  EXPECT_FALSE(InputContextManager::IsActive(c.get()));
}

// A removal does not cancel a waiting join: it returns false and changes nothing, so the context
// becomes active anyway.
TEST_F(InputContextManagerTest, EnableThenDisableInOneFrameStillJoins) {
  auto c = Context("c", 1);
  EXPECT_TRUE(InputContextManager::AddContext(c));
  EXPECT_FALSE(InputContextManager::RemoveContext(c));  // not active yet
  Frame();
  EXPECT_TRUE(InputContextManager::IsActive(c.get()));
}

// Among waiting contexts the order of adding counts, not priority: b has the highest priority, 3,
// but was added after the exclusive one and so is reported as not processed. The exclusive context
// itself still counts.
TEST_F(InputContextManagerTest, WaitingContextsCountAsProcessedUnlessAnExclusiveOneComesFirst) {
  auto a = Context("a", 1);
  auto exclusive = Context("x", 2, true);
  auto b = Context("b", 3);
  InputContextManager::AddContext(a);
  InputContextManager::AddContext(exclusive);
  InputContextManager::AddContext(b);
  EXPECT_TRUE(InputContextManager::IsBeingProcessed(a.get()));
  EXPECT_TRUE(InputContextManager::IsBeingProcessed(exclusive.get()));
  EXPECT_FALSE(InputContextManager::IsBeingProcessed(b.get()));
}

// With priorities 1 and 2 the first pass gives b, a. Raising a to 3 turns the next pass into a, b,
// without removing and adding it again.
TEST_F(InputContextManagerTest, APriorityChangeResortsBeforeTheNextFrame) {
  auto a = Context("a", 1);
  auto b = Context("b", 2);
  InputContextManager::AddContext(a);
  InputContextManager::AddContext(b);
  Frame();
  in.Press(KeyCode::Escape);
  Frame();
  a->SetPriority(3);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "a", "b"}));
}

// The manager listens to the priority of its active contexts. That subscription must end when a
// context leaves, or a later change would still reach the manager.
TEST_F(InputContextManagerTest, ALeftContextNoLongerResortsTheList) {
  auto a = Context("a", 1);
  InputContextManager::AddContext(a);
  Frame();
  InputContextManager::RemoveContext(a);
  Frame();
  EXPECT_EQ(a->OnPriorityChange.size(), 0u);
}

TEST_F(InputContextManagerTest, EqualPrioritiesAreReported) {
  auto* go = engine::GameObject::Create("Side Menu");
  auto a = Context("a", 5);
  // The creator serves to name the context in the message; b has none and appears as "<unknown>".
  a->SetCreator(engine::Ref<engine::Object>(go));
  auto b = Context("b", 5);
  InputContextManager::AddContext(a);
  InputContextManager::AddContext(b);
  Frame();
  Frame();
  EXPECT_TRUE(logs.Contains("Contexts \"Side Menu\" and \"<unknown>\" have the same priority, 5. This leads to undefined behavior!"));
  // No key was pressed, so the report comes from the equal priorities and not from any input.
  EXPECT_EQ(calls.size(), 0u);
}

// Clearing acts at once for active contexts, without waiting for the end of the frame, and also
// drops the priority subscription. The queue of joining contexts is untouched.
TEST_F(InputContextManagerTest, ClearContextsDropsActiveButKeepsWaiting) {
  auto active = Context("active", 1);
  auto waiting = Context("waiting", 2);
  InputContextManager::AddContext(active);
  Frame();
  InputContextManager::AddContext(waiting);
  InputContextManager::ClearContexts();
  EXPECT_FALSE(InputContextManager::IsActive(active.get()));
  EXPECT_EQ(active->OnPriorityChange.size(), 0u);
  Frame();
  EXPECT_TRUE(InputContextManager::IsActive(waiting.get()));
}

// The exception passes through ProcessContexts to its caller, so the lower context misses that
// pass. The manager must remain usable: in the second pass the callback returns false and the
// lower context gets the key.
TEST_F(InputContextManagerTest, ACallbackThatThrowsEndsTheFrameOnly) {
  auto thrower = std::make_shared<InputContext>(2, false);
  int throws = 0;
  thrower->AddKeyListener(KeyCode::Escape, KeyState::Down, [&](KeyCode, KeyState) -> bool {
    if (throws++ == 0) throw std::runtime_error("boom");
    return false;
  });
  auto below = Context("below", 1);
  InputContextManager::AddContext(thrower);
  InputContextManager::AddContext(below);
  Frame();
  in.Press(KeyCode::Escape);
  EXPECT_THROW(InputContextManager::ProcessContexts(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  InputContextManager::ProcessContexts();
  EXPECT_EQ(calls, (std::vector<std::string>{"below"}));
}

// --- the scene component and the manager component

struct Mapper : engine::Component, IInputMapper {
  // Borrowed from the test. It must be set before Escape reaches OnEscape, which uses it
  // unchecked; the collecting test sends no keys and leaves it null.
  std::vector<std::string>* log = nullptr;
  void Register(IInputContext& context) override {
    context.AddKeyListener(KeyCode::Escape, KeyState::Down, KeyCallback::Bind(this, &Mapper::OnEscape));
  }
  // Returns true, so the key counts as used after the first mapper that handles it.
  bool OnEscape(KeyCode, KeyState) {
    log->push_back(gameObject().name());
    return true;
  }
};

// The fields are filled inside the construction scope and checked after it closes, when the
// component's context already reflects them.
TEST_F(InputContextManagerTest, ComponentSetsUpItsContextAndFollowsItsObject) {
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
  auto* go = engine::GameObject::Create("Panel");
  InputContextComponent* comp = nullptr;
  {
    engine::ConstructionScope scope;
    comp = go->AddComponent<InputContextComponent>();
    auto* mapper = go->AddComponent<Mapper>();
    mapper->log = &calls;
    auto* stranger = engine::GameObject::Create("Stranger", &go->transform())->AddComponent<engine::Component>();
    comp->priority = InputContextPriority::Level3;
    comp->subPriority = 7;
    comp->isExclusive = true;
    comp->autoEnableAndDisable = true;
    // One usable mapper, one empty reference and one component without the interface. Setup must
    // get past the last two, and the wrong type is named in the log.
    comp->inputMappers = {engine::Ref<engine::Component>(mapper), engine::Ref<engine::Component>(), engine::Ref<engine::Component>(stranger)};
  }
  // Level3 contributes 300 and the sub-priority 7, giving 307.
  EXPECT_EQ(comp->Context->Priority(), 307);
  EXPECT_TRUE(comp->Context->IsExclusive());
  EXPECT_EQ(comp->Context->Creator().get(), go);
  EXPECT_TRUE(logs.Contains("Stranger does not implement IInputMapper"));
  fx.Step();
  EXPECT_TRUE(InputContextManager::IsActive(comp->Context.get()));
  in.Press(KeyCode::Escape);
  fx.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Panel"}));
  // With autoEnableAndDisable set, deactivating the object is enough to take the context out; no
  // explicit call is made.
  go->SetActive(false);
  fx.Step();
  EXPECT_FALSE(InputContextManager::IsActive(comp->Context.get()));
}

TEST_F(InputContextManagerTest, DestroyingTheOwnerRemovesItsContext) {
  auto* go = engine::GameObject::Create("Dialog");
  auto* comp = go->AddComponent<InputContextComponent>();
  comp->Enable();
  // This shared pointer keeps the context alive after its component is destroyed, so the address
  // passed to IsActive below still belongs to it.
  auto context = comp->Context;
  InputContextManager::ApplyPendingChanges();
  ASSERT_TRUE(InputContextManager::IsActive(context.get()));
  engine::Object::DestroyImmediate(go);
  InputContextManager::ApplyPendingChanges();
  EXPECT_FALSE(InputContextManager::IsActive(context.get()));

  // One destroyed while still waiting to join never joins.
  auto* late = engine::GameObject::Create("Late")->AddComponent<InputContextComponent>();
  // Destroying the owner withdraws a join that is still waiting, whereas RemoveContext on a
  // waiting context leaves it queued.
  late->Enable();
  auto lateContext = late->Context;
  engine::Object::DestroyImmediate(&late->gameObject());
  InputContextManager::ApplyPendingChanges();
  EXPECT_FALSE(InputContextManager::IsActive(lateContext.get()));
}

// The first manager stays the instance. The second is reported straight away, and after a step
// just one such component can be found.
TEST_F(InputContextManagerTest, ASecondManagerIsRefused) {
  auto* first = engine::GameObject::Create("A")->AddComponent<InputContextManager>();
  engine::GameObject::Create("B")->AddComponent<InputContextManager>();
  EXPECT_TRUE(logs.Contains("Can't have two instances of InputContextManager"));
  EXPECT_EQ(InputContextManager::instance(), first);
  fx.Step();
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<InputContextManager>().size(), 1u);
}

// The starting object is collected from although it has its own context. "Owned" has one too, so
// its whole subtree is left out, including the mapper on "Deep".
TEST_F(InputContextManagerTest, CollectingMappersSkipsSubtreesWithTheirOwnContext) {
  auto* root = engine::GameObject::Create("Root");
  auto* comp = root->AddComponent<InputContextComponent>();
  auto* m0 = root->AddComponent<Mapper>();
  auto* child = engine::GameObject::Create("Child", &root->transform());
  auto* m1 = child->AddComponent<Mapper>();
  auto* owned = engine::GameObject::Create("Owned", &root->transform());
  owned->AddComponent<InputContextComponent>();
  engine::GameObject::Create("Deep", &owned->transform())->AddComponent<Mapper>();
  comp->mappersParent = &root->transform();
  comp->CollectMappers();
  // Stops the test on a wrong count, because the next lines index into the list. The parent's
  // mapper is expected before the child's.
  ASSERT_EQ(comp->inputMappers.size(), 2u);
  EXPECT_EQ(comp->inputMappers[0].get(), m0);
  EXPECT_EQ(comp->inputMappers[1].get(), m1);
}

}  // namespace
