#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/state/Instance.h"
#include "framework/input/IInputContext.h"

namespace melodeck {

// Runs the active input contexts once per frame, highest priority first, down to and including
// the first exclusive one. Contexts join and leave at the end of the frame in which they asked.
// The state outlives the component (it is the facade's); only one manager runs at a time.
class InputContextManager : public engine::Component {
 public:
  using ContextPtr = std::shared_ptr<IInputContext>;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Asks `context` to join at the end of the frame; false when it is waiting to join or active.
  static bool AddContext(const ContextPtr& context);
  // Asks an active `context` to leave at the end of the frame; false when it is waiting to leave
  // or not active.
  static bool RemoveContext(const ContextPtr& context);
  // Forgets a context whose owner is gone: it no longer waits to join, and leaves at the end of
  // the frame when active.
  static void DiscardContext(const ContextPtr& context);
  // Whether `context` gets input this frame.
  [[nodiscard]] static bool IsBeingProcessed(const IInputContext* context);
  // Drops every active context; the waiting ones stay.
  static void ClearContexts();

  [[nodiscard]] static InputContextManager* instance() { return S().instance.get(); }
  [[nodiscard]] static const std::vector<ContextPtr>& contexts() { return S().contexts; }
  [[nodiscard]] static bool IsActive(const IInputContext* context);
  [[nodiscard]] static bool IsWaitingToJoin(const IInputContext* context);
  [[nodiscard]] static bool IsWaitingToLeave(const IInputContext* context);

  // The per-frame and end-of-frame steps, also callable without a component (tests, tools).
  static void ProcessContexts();
  static void ApplyPendingChanges();
  // Back to the state of a fresh run (tests only).
  static void ResetForTests();

  // The contexts and what they used this frame; the application object and test fixtures own theirs.
  struct State {
    engine::Ref<InputContextManager> instance;
    std::vector<ContextPtr> contexts;
    std::vector<ContextPtr> contextsToAdd;
    std::vector<ContextPtr> contextsToRemove;
    UsedKeys usedKeys;
    UsedInputs usedInputs;
    UsedAxis usedAxis;
    bool needsSort = false;
  };
  using Scope = engine::Instance<State>::Scope;

 private:
  static void OnContextPriorityChanged();
  static void SortContexts();

  static State& S() { return engine::Instance<State>::Get(); }
};

}  // namespace melodeck
