/*
 * Sets up the dialog system for tests and turns actions such as confirming or typing into pointer
 * and key input, passed on through the widget fixture w. The click helpers do not wait for a
 * dialog's animation: a test calls Open() after creating a dialog and Close() after dismissing it.
 */
#pragma once

#include <string>

#include "editing/dialogs/EditingDialogTemplates.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/TextSpinner.h"
#include "framework/ui/WidgetTestSupport.h"

namespace dialog_test {

// A headless engine at 1280 x 800 with the app's pointer input, the dialog templates and the
// English texts; dialogs are driven by clicks at their controls' centres and typed text.
class DialogFixture {
 public:
  // The member w is built before this body runs and destroyed after the destructor's body, so both
  // work with it in place. The resets come before the registrations because the dialog and input
  // state is static and would otherwise carry over from an earlier test.
  DialogFixture() {
    melodeck::Dialog::ResetForTests();
    melodeck::InputContextManager::ResetForTests();
    melodeck::DialogTemplates::Register();
    melodeck::EditingDialogTemplates::Register();
    engine::GameObject::Create("[Application]")->AddComponent<melodeck::InputContextManager>();
    melodeck::Language::Load(melodeck::LanguageZone::en_gb, true);
  }
  ~DialogFixture() {
    melodeck::Dialog::ResetForTests();
    melodeck::InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    melodeck::Language::Unload();
  }

  // Past the one-frame wait and the open animation.
  void Open() { w.ui.Step(40); }
  // Past the close animation.
  void Close() { w.ui.Step(40); }
  void Step(int frames = 1) { w.ui.Step(frames); }

  static engine::Vector2 Centre(const engine::GameObject& object) {
    const auto& rect = dynamic_cast<const engine::RectTransform&>(object.transform());
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (300,
    // 240) give (200, 220). An object without a RectTransform makes the cast above throw.
    auto c = rect.GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
  void Click(const engine::GameObject& object) {
    auto c = Centre(object);
    w.ui.Click(c.x, c.y);
  }
  void Click(const engine::Component& component) { Click(component.gameObject()); }
  // A click with another mouse button (1 right, 2 middle).
  void ClickWith(const engine::GameObject& object, int button) {
    auto c = Centre(object);
    w.ui.MoveMouse(c.x, c.y);
    w.ui.Press(button);
    w.ui.Release(button);
  }
  void ClickOutside() { w.ui.Click(4, 4); }
  void Key(engine::KeyCode key, bool ctrl = false) {
    if (ctrl) w.ui.input->held.insert(engine::KeyCode::LeftControl);
    w.ui.input->down.insert(key);
    w.ui.Step();
    // Control is held for this one frame only; when ctrl is false there is nothing to erase.
    w.ui.input->held.erase(engine::KeyCode::LeftControl);
  }
  void Type(const std::string& text) {
    engine::Input::AddText(text);
    w.ui.Step();
    engine::Input::BeginFrame();
  }
  // Clicks into the field, replaces its text and ends the edit with Return.
  void TypeInto(engine::InputField& field, const std::string& text) {
    // The click gives the field focus, and Ctrl+A selects the old text so that the typed text
    // replaces it instead of joining it.
    Click(field);
    Key(engine::KeyCode::A, true);
    Type(text);
    Key(engine::KeyCode::Return);
  }
  // A number spinner has two pairs of buttons, so the one in use is picked: plus if it is active,
  // otherwise right.
  void ClickPlus(const melodeck::NumberSpinner& spinner) { Click(*(spinner.plusButton->activeSelf() ? spinner.plusButton : spinner.rightButton)); }
  void ClickMinus(const melodeck::NumberSpinner& spinner) { Click(*(spinner.minusButton->activeSelf() ? spinner.minusButton : spinner.leftButton)); }
  void ClickPlus(const melodeck::TextSpinner& spinner) { Click(*spinner.plusButton); }
  void ClickMinus(const melodeck::TextSpinner& spinner) { Click(*spinner.minusButton); }
  void Confirm(const melodeck::Dialog& dialog) { Click(*dialog.ConfirmButton); }
  void Cancel(const melodeck::Dialog& dialog) { Click(*dialog.CancelButton); }

  widget_test::WidgetFixture w;
};

}  // namespace dialog_test
