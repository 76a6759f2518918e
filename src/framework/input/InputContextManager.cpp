#include "framework/input/InputContextManager.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/TypeName.h"

namespace melodeck {

namespace {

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
    if (p.get() == c) return true;
    if (p->IsExclusive()) return false;
  }
  return std::nullopt;
}

}  // namespace

void InputContextManager::Awake() {
  if (instance_) {
    engine::Debug::LogError("Can't have two instances of " + TypeName<InputContextManager>(), this);
    engine::Object::Destroy(this);
    return;
  }
  instance_ = this;
}

void InputContextManager::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void InputContextManager::Update() {
  if (instance_.get() == this) ProcessContexts();
}

void InputContextManager::LateUpdate() {
  if (instance_.get() == this) ApplyPendingChanges();
}

bool InputContextManager::AddContext(const ContextPtr& context) {
  if (!context || Contains(contextsToAdd_, context.get()) || Contains(contexts_, context.get())) return false;
  contextsToAdd_.push_back(context);
  context->AddOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  return true;
}

bool InputContextManager::RemoveContext(const ContextPtr& context) {
  if (!context || Contains(contextsToRemove_, context.get()) || !Contains(contexts_, context.get())) return false;
  contextsToRemove_.push_back(context);
  context->RemoveOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  return true;
}

void InputContextManager::DiscardContext(const ContextPtr& context) {
  if (!context) return;
  if (Contains(contextsToAdd_, context.get())) {
    Erase(contextsToAdd_, context.get());
    context->RemoveOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  }
  RemoveContext(context);
}

bool InputContextManager::IsBeingProcessed(const IInputContext* context) {
  if (WalkUntilExclusive(contexts_, context).value_or(false)) return true;
  return WalkUntilExclusive(contextsToAdd_, context).value_or(false);
}

bool InputContextManager::IsActive(const IInputContext* c) { return Contains(contexts_, c); }
bool InputContextManager::IsWaitingToJoin(const IInputContext* c) { return Contains(contextsToAdd_, c); }
bool InputContextManager::IsWaitingToLeave(const IInputContext* c) { return Contains(contextsToRemove_, c); }

void InputContextManager::ClearContexts() {
  for (const auto& c : contexts_) c->RemoveOnPriorityChange(Callback<void()>::Static(&InputContextManager::OnContextPriorityChanged));
  contexts_.clear();
}

void InputContextManager::OnContextPriorityChanged() { needsSort_ = true; }

void InputContextManager::SortContexts() {
  std::stable_sort(contexts_.begin(), contexts_.end(), [](const ContextPtr& a, const ContextPtr& b) { return a->Priority() > b->Priority(); });
  for (size_t i = 1; i < contexts_.size(); ++i) {
    const IInputContext& a = *contexts_[i - 1];
    const IInputContext& b = *contexts_[i];
    if (a.Priority() == b.Priority()) {
      engine::Debug::LogError(fmt::format("Contexts \"{0}\" and \"{1}\" have the same priority, {2}. This leads to undefined behavior!",
                                          CreatorName(a), CreatorName(b), a.Priority()));
    }
  }
}

void InputContextManager::ProcessContexts() {
  usedKeys_.clear();
  usedInputs_.clear();
  usedAxis_.clear();
  if (needsSort_) {
    needsSort_ = false;
    SortContexts();
  }
  // A snapshot: callbacks may enable or disable contexts, which only act at the end of the frame.
  std::vector<ContextPtr> order = contexts_;
  for (const auto& c : order) {
    if (c->Process(usedKeys_, usedInputs_, usedAxis_)) break;
  }
}

void InputContextManager::ApplyPendingChanges() {
  if (!contextsToAdd_.empty()) {
    for (auto& c : contextsToAdd_) contexts_.push_back(std::move(c));
    contextsToAdd_.clear();
    needsSort_ = true;
  }
  if (!contextsToRemove_.empty()) {
    for (const auto& c : contextsToRemove_) Erase(contexts_, c.get());
    contextsToRemove_.clear();
  }
}

void InputContextManager::ResetForTests() {
  instance_.reset();
  contexts_.clear();
  contextsToAdd_.clear();
  contextsToRemove_.clear();
  usedKeys_.clear();
  usedInputs_.clear();
  usedAxis_.clear();
  needsSort_ = false;
}

}  // namespace melodeck
