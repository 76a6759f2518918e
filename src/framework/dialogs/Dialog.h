#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/CallbackList.h"
#include "framework/dialogs/DialogCompletionReason.h"

namespace engine {
class Camera;
class Canvas;
class Button;
class EventTrigger;
}  // namespace engine

namespace melodeck {

class DialogAnimation;
class InputContextComponent;

// The base of every modal dialog: a template instantiated by path, opened on top of everything
// with the next input-context priority (from 10001) and the next camera depths (from 51), and
// closed with its animation, after which it is destroyed or hidden for a later Open.
class Dialog : public engine::Component {
 public:
  using Action = Callback<void()>;

  // Depths and priorities in use by dialogs, in the order taken; the bases first.
  static constexpr float BaseCameraDepth = 50.0f;
  static constexpr int BaseContextPriority = 10000;
  static inline float GlobalCameraDepth = BaseCameraDepth;
  static inline std::vector<float> GlobalCameraDepths{BaseCameraDepth};
  static inline int GlobalContextPriority = BaseContextPriority;
  static inline std::vector<int> GlobalContextPriorities{BaseContextPriority};
  static void ResetForTests();

  // Instantiates the template at `path` (its root carries the dialog) and sets it up; opens it
  // after `nFramesToWait` frames when `doAutoAnimate`. Throws std::out_of_range for an unknown
  // path and std::logic_error for a template without a dialog of type T.
  template <class T = Dialog>
  static T* Create(const std::string& path, const Action& onConfirm = {}, const Action& onCancel = {}, bool doAutoAnimate = true,
                   int nFramesToWait = 1) {
    Dialog* d = Instantiate(path);
    T* typed = dynamic_cast<T*>(d);
    if (typed == nullptr) throw std::logic_error("The template '" + path + "' holds no dialog of the requested type");
    typed->Setup(onConfirm, onCancel, doAutoAnimate, nFramesToWait);
    return typed;
  }

  void Open(int nFramesToWait = 1, bool isInstant = false);
  void Close(bool isInstant = false);
  // The user's answers; ignored while the dialog is not interactive.
  virtual void Confirm();
  virtual void Cancel();
  // Destroys the dialog in any state; OnBeforeDestroy runs exactly once.
  void Destroy();

  [[nodiscard]] virtual bool IsInteractive() const;
  virtual void SetInteractive(bool value);
  virtual void SetActive(bool active);

  [[nodiscard]] bool DestroyOnEnd() const { return destroyOnEnd_; }
  void SetDestroyOnEnd(bool value) { destroyOnEnd_ = value; }
  [[nodiscard]] bool isShowing() const { return isShowing_; }
  [[nodiscard]] DialogCompletionReason completionReason() const { return completionReason_; }

  CallbackList<> OnOpen, OnClose, OnEndOpenAnimation, OnBeforeDestroy, OnConfirm, OnCancel, OnEndAnimationAfterConfirm,
      OnEndAnimationAfterCancel;

  // Set in the template.
  engine::Ref<engine::Transform> DialogTransform;
  engine::Ref<engine::EventTrigger> ClickBlocker;
  engine::Ref<engine::Button> ConfirmButton;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Camera> dialogCamera;
  std::vector<engine::Ref<engine::Camera>> extraCameras;
  // The dialog's UI hit tester; its enabled state is the dialog's interactivity.
  engine::Ref<engine::Component> raycaster;
  engine::Ref<DialogAnimation> dialogAnimation;
  engine::Ref<InputContextComponent> inputContext;

  void OnDestroy() override;

 protected:
  // Runs OnConfirm or OnCancel without closing.
  void CallOnConfirm() { OnConfirm.Invoke(); }
  void CallOnCancel() { OnCancel.Invoke(); }
  // Wires the buttons, the click blocker and the animation.
  virtual void Setup(const Action& onConfirm, const Action& onCancel, bool doAutoAnimate, int nFramesToWait);

 private:
  static Dialog* Instantiate(const std::string& path);
  engine::Routine DelayedOpen(int nFramesToWait, bool isInstant);
  void TakeContextPriority();
  void ReleaseContextPriority();
  void TakeCameraDepths();
  void ReleaseCameraDepth();
  void EndOfCloseAnimation();

  bool destroyOnEnd_ = true;
  bool isShowing_ = false;
  bool isDoingManualDestroy_ = false;
  bool isEngineDestroying_ = false;
  engine::RoutineHandle delayedOpen_;
  int takenPriority_ = 0;
  float takenDepth_ = 0.0f;
  DialogCompletionReason completionReason_ = DialogCompletionReason::None;
};

}  // namespace melodeck
