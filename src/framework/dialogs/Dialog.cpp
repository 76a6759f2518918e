/*
 * Runs a dialog from template to destruction: Setup connects the buttons, blocker and animation,
 * Open takes an input priority and camera depths, and Confirm or Cancel records the reason, closes
 * and then raises its event. The priorities and depths in use are kept in static lists shared by
 * all dialogs, so each new dialog lands above the last. Whatever Open took must be given back
 * exactly once, by Close or by Destroy; isShowing_ tells which of them still has to do it.
 */
#include "framework/dialogs/Dialog.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "framework/dialogs/DialogAnimation.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/InputContextManager.h"
#include "functional/ComponentExtensions.h"
#include "functional/EventTriggerExtensions.h"

namespace melodeck {

namespace {

// Removes only the first match and ignores a value that is not in the list.
template <class T>
void RemoveOnce(std::vector<T>& list, T value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void Dialog::ResetForTests() {
  GlobalCameraDepth = BaseCameraDepth;
  GlobalCameraDepths = {BaseCameraDepth};
  GlobalContextPriority = BaseContextPriority;
  GlobalContextPriorities = {BaseContextPriority};
}

Dialog* Dialog::Instantiate(const std::string& path) {
  engine::GameObject* go = engine::Templates::Instantiate(path);
  Dialog* d = go != nullptr ? go->GetComponent<Dialog>() : nullptr;
  if (d == nullptr) {
    // The instance is removed before throwing, so a wrong template leaves no stray object behind.
    if (go != nullptr) engine::Object::DestroyImmediate(go);
    throw std::logic_error("The template '" + path + "' holds no dialog");
  }
  return d;
}

void Dialog::Setup(const Action& onConfirm, const Action& onCancel, bool doAutoAnimate, int nFramesToWait) {
  OnConfirm.Set(onConfirm);
  OnCancel.Set(onCancel);
  engine::Ref<Dialog> self(this);
  // Virtual, so the answers of subclasses apply.
  if (ConfirmButton) ConfirmButton->onClick.AddListener([self] {
      if (self) self->Confirm();
    });
  if (CancelButton) CancelButton->onClick.AddListener([self] {
      if (self) self->Cancel();
    });
  // A click outside the panel (or a submit on the blocker) cancels.
  if (ClickBlocker) {
    for (auto type : {engine::EventTriggerType::Submit, engine::EventTriggerType::PointerClick}) {
      EventTriggerExtensions::AddListener(*ClickBlocker, type, [self](engine::BaseEventData&) {
        if (self) self->Cancel();
      });
    }
  }
  // The open animation's end is only passed on as an event, while the close animation's end hides
  // or destroys the dialog.
  if (dialogAnimation) {
    dialogAnimation->SetupAnimations(
        [self] {
          if (self) self->OnEndOpenAnimation.Invoke();
        },
        [self] {
          if (self) self->EndOfCloseAnimation();
        });
  }
  if (doAutoAnimate) Open(nFramesToWait, false);
}

void Dialog::Open(int nFramesToWait, bool isInstant) {
  // A repeated Open would take a second priority and depth that a single Close could not give
  // back.
  if (isShowing_) return;
  isShowing_ = true;
  TakeContextPriority();
  TakeCameraDepths();
  completionReason_ = DialogCompletionReason::None;
  SetActive(true);
  delayedOpen_ = StartRoutine(DelayedOpen(nFramesToWait, isInstant));
}

engine::Routine Dialog::DelayedOpen(int nFramesToWait, bool isInstant) {
  for (int i = 0; i < nFramesToWait; ++i) co_yield nullptr;
  // The handle is dropped before the handlers run, so a Close called from OnOpen does not try to
  // stop the routine it is running in.
  delayedOpen_ = engine::RoutineHandle();
  SetInteractive(true);
  if (dialogAnimation) dialogAnimation->PlayOpen(isInstant);
  OnOpen.Invoke();
}

void Dialog::Close(bool isInstant) {
  if (!isShowing_) return;
  isShowing_ = false;
  ReleaseContextPriority();
  ReleaseCameraDepth();
  // Closing during the waiting frames must stop the pending open, which would otherwise make the
  // closed dialog interactive again.
  ComponentExtensions::StopAndNullRoutine(*this, delayedOpen_);
  SetInteractive(false);
  if (dialogAnimation) dialogAnimation->PlayClose(isInstant);
  OnClose.Invoke();
}

void Dialog::Confirm() {
  if (!IsInteractive()) return;
  // Set before Close because EndOfCloseAnimation reads it to choose which event to raise.
  completionReason_ = DialogCompletionReason::Confirm;
  // Closing first gives the priority and depths back, so a dialog opened by an OnConfirm handler
  // starts from the freed values.
  Close(false);
  OnConfirm.Invoke();
}

void Dialog::Cancel() {
  if (!IsInteractive()) return;
  completionReason_ = DialogCompletionReason::Cancel;
  Close(false);
  OnCancel.Invoke();
}

void Dialog::EndOfCloseAnimation() {
  if (destroyOnEnd_) Destroy();
  else SetActive(false);
  // A dialog closed by calling Close directly has the reason None and raises neither event.
  if (completionReason_ == DialogCompletionReason::Cancel) OnEndAnimationAfterCancel.Invoke();
  else if (completionReason_ == DialogCompletionReason::Confirm) OnEndAnimationAfterConfirm.Invoke();
}

void Dialog::Destroy() {
  // Destroy and OnDestroy can each come first. A manual Destroy sets this flag, so the OnDestroy
  // that follows returns at once; an OnDestroy from the engine runs the same clean-up but does not
  // ask for destruction again.
  if (isDoingManualDestroy_) return;
  isDoingManualDestroy_ = true;
  OnBeforeDestroy.Invoke();
  if (isShowing_) {
    // A dialog that goes while showing gives back everything it took.
    ReleaseContextPriority();
    ReleaseCameraDepth();
    isShowing_ = false;
  }
  if (!isEngineDestroying_) engine::Object::Destroy(&gameObject());
}

void Dialog::OnDestroy() {
  if (isDoingManualDestroy_) return;
  isEngineDestroying_ = true;
  Destroy();
}

// The raycaster is the single switch for answers: Confirm and Cancel do nothing while it is off or
// missing.
bool Dialog::IsInteractive() const { return raycaster && raycaster->enabled(); }

void Dialog::SetInteractive(bool value) {
  if (raycaster && raycaster->enabled() != value) raycaster->set_enabled(value);
}

void Dialog::SetActive(bool active) {
  if (gameObject().activeSelf() != active) gameObject().SetActive(active);
}

void Dialog::TakeContextPriority() {
  GlobalContextPriority += 1;
  GlobalContextPriorities.push_back(GlobalContextPriority);
  takenPriority_ = GlobalContextPriority;
  if (inputContext) {
    // The priority is set before the context is enabled, so it joins with its new rank.
    inputContext->Context->SetPriority(GlobalContextPriority);
    inputContext->Enable();
  }
}

void Dialog::ReleaseContextPriority() {
  int priority = takenPriority_;
  if (inputContext) {
    // A dialog closed in the frame it opened must not leave its context to join afterwards.
    if (InputContextManager::IsWaitingToJoin(inputContext->Context.get())) InputContextManager::DiscardContext(inputContext->Context);
    else inputContext->Disable();
    priority = inputContext->Context->Priority();
  }
  // Dialogs may close in any order. With base B and two open, the list is B, B+1, B+2; closing the
  // lower leaves B, B+2 and the global value stays B+2, while closing the upper first brings it
  // back to B+1.
  RemoveOnce(GlobalContextPriorities, priority);
  if (GlobalContextPriorities.empty()) GlobalContextPriorities.push_back(BaseContextPriority);
  GlobalContextPriority = GlobalContextPriorities.back();
}

void Dialog::TakeCameraDepths() {
  std::vector<engine::Camera*> cameras;
  for (const auto& c : extraCameras) {
    if (c) cameras.push_back(c.get());
  }
  if (cameras.empty()) {
    // One level is taken even when the dialog has no camera, so each open dialog has an entry to
    // release.
    GlobalCameraDepth += 1;
    if (dialogCamera) dialogCamera->set_depth(GlobalCameraDepth);
  } else {
    if (dialogCamera) cameras.push_back(dialogCamera.get());
    // Sorting by the present depths keeps the cameras' order among themselves. Depths 5, 2 and 9
    // with a global depth of 10 become 12, 11 and 13.
    std::stable_sort(cameras.begin(), cameras.end(), [](engine::Camera* a, engine::Camera* b) { return a->depth() < b->depth(); });
    for (engine::Camera* c : cameras) {
      GlobalCameraDepth += 1;
      c->set_depth(GlobalCameraDepth);
    }
  }
  // Only the highest depth is recorded, so one entry stands for all of the dialog's cameras.
  GlobalCameraDepths.push_back(GlobalCameraDepth);
  takenDepth_ = GlobalCameraDepth;
}

void Dialog::ReleaseCameraDepth() {
  // The cameras' depths now; the depth taken when they are gone (destroyed before the dialog).
  float highest = takenDepth_;
  bool any = false;
  auto consider = [&](const engine::Ref<engine::Camera>& c) {
    if (!c) return;
    // The first live camera replaces the fallback value and the later ones can only raise it,
    // which finds the one entry recorded on opening.
    highest = any ? std::max(highest, c->depth()) : c->depth();
    any = true;
  };
  consider(dialogCamera);
  for (const auto& c : extraCameras) consider(c);
  RemoveOnce(GlobalCameraDepths, highest);
  if (GlobalCameraDepths.empty()) GlobalCameraDepths.push_back(BaseCameraDepth);
  // The next dialog continues from the last depth still in use, or from the base when none is
  // left.
  GlobalCameraDepth = GlobalCameraDepths.back();
}

}  // namespace melodeck
