#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/input/IInputContext.h"

namespace melodeck {

// Runs the active input contexts once per frame, highest priority first, down to and including
// the first exclusive one. Contexts join and leave at the end of the frame in which they asked.
// All state is static and outlives the component; only one manager runs at a time.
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

  [[nodiscard]] static InputContextManager* instance() { return instance_.get(); }
  [[nodiscard]] static const std::vector<ContextPtr>& contexts() { return contexts_; }
  [[nodiscard]] static bool IsActive(const IInputContext* context);
  [[nodiscard]] static bool IsWaitingToJoin(const IInputContext* context);
  [[nodiscard]] static bool IsWaitingToLeave(const IInputContext* context);

  // The per-frame and end-of-frame steps, also callable without a component (tests, tools).
  static void ProcessContexts();
  static void ApplyPendingChanges();
  // Back to the state of a fresh run (tests only).
  static void ResetForTests();

 private:
  static void OnContextPriorityChanged();
  static void SortContexts();

  static inline engine::Ref<InputContextManager> instance_;
  static inline std::vector<ContextPtr> contexts_;
  static inline std::vector<ContextPtr> contextsToAdd_;
  static inline std::vector<ContextPtr> contextsToRemove_;
  static inline UsedKeys usedKeys_;
  static inline UsedInputs usedInputs_;
  static inline UsedAxis usedAxis_;
  static inline bool needsSort_ = false;
};

}  // namespace melodeck
