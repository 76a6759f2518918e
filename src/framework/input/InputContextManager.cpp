/*
 * Keeps the shared list of active input contexts and runs it each frame. Update clears the used
 * sets, sorts if something changed and processes contexts from the highest priority down until an
 * exclusive one. Joining and leaving only fill waiting lists, which LateUpdate applies, so the
 * active list stays the same while callbacks run. The lists live in the shared State, not in the
 * component.
 */
#include "framework/input/InputContextManager.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/TypeName.h"

namespace melodeck {

namespace {

// Contexts are told apart by address, so two with equal settings remain distinct.
template <class V>
bool Contains(const V& list, const IInputContext* c) {
  return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
}

template <class V>
void Erase(V& list, const IInputContext* c) {
  std::erase_if(list, [&](const auto& p) { return p.get() == c; });
}

std::string CreatorName(const IInputContext& c) {
  engine::Object* creator = c.Creator().get();
  return creator != nullptr ? creator->name() : "<unknown>";
}

// Walks `list` in order: the context is processed when met before any exclusive one, or when it
// is the first exclusive one itself.
template <class V>
std::optional<bool> WalkUntilExclusive(const V& list, const IInputContext* c) {
  for (const auto& p : list) {
    // Tested before exclusivity, so the exclusive context itself counts. In a list A, B, C with B
    // exclusive, A and B give true and C gives false; one not found before the list ends gives
    // nullopt.
    if (p.get() == c) return true;
    if (p->IsExclusive()) return false;
  }
  return std::nullopt;
}

}  // namespace

void InputContextManager::Awake() {
  if (S().instance) {
    engine::Debug::LogError("Can't have two instances of " + TypeName<InputContextManager>(), this);
    engine::Object::Destroy(this);
    return;
  }
  S().instance = this;
}

void InputContextManager::OnDestroy() {
  // A rejected second manager also ends up here and must not clear the reference to the running
  // one.
  if (S().instance.get() == this) S().instance.reset();
}

void InputContextManager::Update() {
  // Keeps a second manager from processing the same input twice before its destruction takes
  // effect.
  if (S().instance.get() == this) ProcessContexts();
}

void InputContextManager::LateUpdate() {
  if (S().instance.get() == this) ApplyPendingChanges();
}

bool InputContextManager::AddContext(const ContextPtr& context) {
  if (!context || Contains(S().contextsToAdd, context.get()) || Contains(S().contexts, context.get())) return false;
  S().contextsToAdd.push_back(context);
  // From here on a priority change marks the list for sorting; RemoveContext, DiscardContext and
  // ClearContexts take the same handler off again.
  context->AddOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  return true;
}

bool InputContextManager::RemoveContext(const ContextPtr& context) {
  // Only active contexts can leave; one that is still waiting to join is refused here, and
  // DiscardContext handles that case.
  if (!context || Contains(S().contextsToRemove, context.get()) || !Contains(S().contexts, context.get())) return false;
  S().contextsToRemove.push_back(context);
  context->RemoveOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  return true;
}

void InputContextManager::DiscardContext(const ContextPtr& context) {
  if (!context) return;
  if (Contains(S().contextsToAdd, context.get())) {
    Erase(S().contextsToAdd, context.get());
    context->RemoveOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  }
  // Does nothing when the context was only waiting to join, because it is then not among the
  // active ones.
  RemoveContext(context);
}

bool InputContextManager::IsBeingProcessed(const IInputContext* context) {
  if (WalkUntilExclusive(S().contexts, context).value_or(false)) return true;
  return WalkUntilExclusive(S().contextsToAdd, context).value_or(false);
}

bool InputContextManager::IsActive(const IInputContext* c) { return Contains(S().contexts, c); }
bool InputContextManager::IsWaitingToJoin(const IInputContext* c) { return Contains(S().contextsToAdd, c); }
bool InputContextManager::IsWaitingToLeave(const IInputContext* c) { return Contains(S().contextsToRemove, c); }

void InputContextManager::ClearContexts() {
  for (const auto& c : S().contexts) c->RemoveOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  S().contexts.clear();
}

// Only sets a flag, so several changes in one frame cost one sort, and a change made inside a
// callback does not reorder the running pass.
void InputContextManager::OnContextPriorityChanged() { S().needsSort = true; }

void InputContextManager::SortContexts() {
  // Descending order: 10001, 205, 100. Contexts with equal priority keep their present order.
  std::stable_sort(S().contexts.begin(), S().contexts.end(), [](const ContextPtr& a, const ContextPtr& b) { return a->Priority() > b->Priority(); });
  // After sorting, equal priorities are neighbours, so comparing adjacent pairs finds every clash;
  // three equal contexts log two errors.
  for (size_t i = 1; i < S().contexts.size(); ++i) {
    const IInputContext& a = *S().contexts[i - 1];
    const IInputContext& b = *S().contexts[i];
    if (a.Priority() == b.Priority()) {
      engine::Debug::LogError(fmt::format("Contexts \"{0}\" and \"{1}\" have the same priority, {2}. This leads to undefined behavior!",
                                          CreatorName(a), CreatorName(b), a.Priority()));
    }
  }
}

void InputContextManager::ProcessContexts() {
  // What was consumed counts for one frame only; without this a key used once would stay blocked.
  S().usedKeys.clear();
  S().usedInputs.clear();
  S().usedAxis.clear();
  if (S().needsSort) {
    S().needsSort = false;
    SortContexts();
  }
  // A snapshot: callbacks may enable or disable contexts, which only act at the end of the frame.
  std::vector<ContextPtr> order = S().contexts;
  for (const auto& c : order) {
    // The exclusive context has had its turn by now; those after it get nothing this frame.
    if (c->Process(S().usedKeys, S().usedInputs, S().usedAxis)) break;
  }
}

void InputContextManager::ApplyPendingChanges() {
  if (!S().contextsToAdd.empty()) {
    for (auto& c : S().contextsToAdd) S().contexts.push_back(std::move(c));
    S().contextsToAdd.clear();
    // Newcomers were appended at the end regardless of priority, so the next pass has to sort.
    S().needsSort = true;
  }
  if (!S().contextsToRemove.empty()) {
    // Erasing keeps the order of the rest, so leaving needs no new sort.
    for (const auto& c : S().contextsToRemove) Erase(S().contexts, c.get());
    S().contextsToRemove.clear();
  }
}

void InputContextManager::ResetForTests() { S() = State{}; }

}  // namespace melodeck
