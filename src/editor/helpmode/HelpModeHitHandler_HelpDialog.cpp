/*
 * Turns a tap in help mode into a search in the help browser. HandleHit looks for a topic on,
 * below or above the tapped object and starts HelpRoutine, which prepares the dialog, waits for
 * its tree, searches for the topic's text and moves to the best occurrence. One dialog serves
 * successive taps until OnHelpModeExit stops the routine and lets the dialog go.
 */
#include "editor/helpmode/HelpModeHitHandler_HelpDialog.h"

#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/helpmode/IHelpModeTranslationPath.h"
#include "engine/core/GameObject.h"
#include "framework/Language.h"
#include "functional/Yielders.h"

namespace melodeck {

namespace {

// An inactive object has no topic, and the first live component that supplies one wins.
IHelpModeTranslationPath* TopicOn(engine::GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  for (const auto& c : object.components()) {
    if (!c->alive()) continue;
    if (auto* topic = dynamic_cast<IHelpModeTranslationPath*>(c.get())) return topic;
  }
  return nullptr;
}

// The object itself and its shown descendants, depth first.
IHelpModeTranslationPath* TopicBelow(engine::GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (auto* topic = TopicOn(object)) return topic;
  const engine::Transform& transform = object.transform();
  for (int i = 0; i < transform.childCount(); ++i) {
    if (auto* topic = TopicBelow(transform.GetChild(i).gameObject())) return topic;
  }
  return nullptr;
}

// The topic on the object or below it, else the nearest one above it.
IHelpModeTranslationPath* GetComponentEverywhere(engine::GameObject& object) {
  // Descendants are tried before ancestors, so a tapped container shows a child's topic rather
  // than that of the panel around it.
  if (auto* topic = TopicBelow(object)) return topic;
  for (engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    if (auto* topic = TopicOn(t->gameObject())) return topic;
  }
  return nullptr;
}

}  // namespace

void HelpModeHitHandler_HelpDialog::HandleHit(engine::GameObject* hitObject, engine::PointerEventData&) {
  // Hits are dropped while a search runs, including those that would close the dialog.
  if (IsHelpRoutineRunning()) return;
  if (hitObject != nullptr) {
    if (IHelpModeTranslationPath* topic = GetComponentEverywhere(*hitObject)) {
      std::string path = topic->GetTranslationPath();
      if (!path.empty()) {
        helpRoutine_ = StartRoutine(HelpRoutine(std::move(path)));
        return;
      }
    }
  }
  if (helpDialog_) helpDialog_->Close(false);
}

bool HelpModeHitHandler_HelpDialog::SetupHelpDialog() {
  if (!helpDialog_) {
    helpDialog_ = HelpDialog::Create({}, {});
    helpDialog_->SetDestroyOnEnd(false);
    helpDialog_->ClickBlockerSetActive(false);
    helpController_ = helpDialog_->Controller();
    return true;
  }
  helpDialog_->Open(0, false);
  return false;
}

engine::Routine HelpModeHitHandler_HelpDialog::HelpRoutine(std::string translationPath) {
  if (SetupHelpDialog()) {
    co_yield nullptr;
    co_yield nullptr;
  }
  // The browser builds its tree over its first frames; a search needs the tree.
  while (helpController_ && !helpController_->IsBuilt()) co_yield nullptr;
  // The dialog can disappear during a wait, so the controller is checked again after the yields.
  if (!helpController_) co_return;
  engine::RoutineHandle search = helpController_->SearchFor(Language::Get(translationPath), false);
  if (search.valid()) co_yield search;
  co_yield Yielders::EndOfFrame();
  if (helpController_ && !helpController_->OccurrencesList().empty()) {
    helpController_->MoveToOccurrence(FindOccurrenceWithLinkID(helpController_->OccurrencesList(), translationPath));
  }
  helpRoutine_ = engine::RoutineHandle();
}

// With fewer than two occurrences the answer is 0 without looking at links, so the caller must
// rule out an empty list. For links none, "a", "c" and the id "b" the result is 2; with no links
// at all it is 0.
int HelpModeHitHandler_HelpDialog::FindOccurrenceWithLinkID(const std::vector<HelpOccurrence>& occurrencesList, const std::string& id) {
  if (occurrencesList.size() < 2) return 0;
  int lastLinked = -1;
  for (size_t i = 0; i < occurrencesList.size(); ++i) {
    const auto& link = occurrencesList[i].LinkID;
    if (!link) continue;
    if (*link == id) return static_cast<int>(i);
    lastLinked = static_cast<int>(i);
  }
  return lastLinked >= 0 ? lastLinked : 0;
}

void HelpModeHitHandler_HelpDialog::OnHelpModeExit() {
  if (!helpDialog_) return;
  // Stopped before the references are dropped, so the routine can't resume on a dialog that is
  // going away.
  if (helpRoutine_.valid()) StopRoutine(helpRoutine_);
  helpRoutine_ = engine::RoutineHandle();
  // A shown dialog is closed and destroys itself at the end; a hidden one has nothing to close and
  // is destroyed directly.
  if (helpDialog_->gameObject().activeSelf()) {
    helpDialog_->SetDestroyOnEnd(true);
    helpDialog_->Close(false);
  } else {
    helpDialog_->Destroy();
  }
  helpDialog_.reset();
  helpController_.reset();
}

}  // namespace melodeck
