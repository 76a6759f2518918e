/*
 * Turns key presses into button submits and selection steps in the file browser. Awake listens to
 * the two text fields to keep a focus flag and the frame of the last focus loss. Register gives
 * the context its callbacks, and those for confirm, cancel and the arrows return false while a
 * field has the focus. OnDestroy takes back the field listeners but not the key listeners, so each
 * callback checks its reference to the component before using it.
 */
#include "io/filebrowser/FileBrowserDialogInputManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "framework/input/IInputContext.h"
#include "io/filebrowser/FileBrowserDialog.h"

namespace melodeck {

FileBrowserDialogInputManager::~FileBrowserDialogInputManager() = default;

void FileBrowserDialogInputManager::Awake() {
  eventData_ = std::make_unique<engine::PointerEventData>(engine::EventSystem::current());
  Subscribe(pathInputField, pathSelect_, pathDeselect_);
  Subscribe(fileNameInputField, nameSelect_, nameDeselect_);
}

// Hands the listener ids back through the two references, because OnDestroy needs them to remove
// the listeners again.
void FileBrowserDialogInputManager::Subscribe(const engine::Ref<engine::InputField>& field, int& selectId, int& deselectId) {
  if (!field) return;
  engine::Ref<FileBrowserDialogInputManager> self(this);
  selectId = field->onSelect.AddListener([self](const std::string&) {
    if (self) self->isInputFieldSelected_ = true;
  });
  deselectId = field->onDeselect.AddListener([self](const std::string&) {
    if (!self) return;
    self->isInputFieldSelected_ = false;
    // Keeps the key with the field until the frame is over: with the focus lost in frame 120,
    // TextFieldHasFocus() still holds in 120 and no longer in 121.
    self->lostFocusFrame_ = engine::EngineService::frameCount();
  });
}

bool FileBrowserDialogInputManager::TextFieldHasFocus() const {
  return isInputFieldSelected_ || lostFocusFrame_ == engine::EngineService::frameCount();
}

void FileBrowserDialogInputManager::OnDestroy() {
  if (pathInputField) {
    pathInputField->onSelect.RemoveListener(pathSelect_);
    pathInputField->onDeselect.RemoveListener(pathDeselect_);
  }
  if (fileNameInputField) {
    fileNameInputField->onSelect.RemoveListener(nameSelect_);
    fileNameInputField->onDeselect.RemoveListener(nameDeselect_);
  }
}

void FileBrowserDialogInputManager::Register(IInputContext& context) {
  engine::Ref<FileBrowserDialogInputManager> self(this);
  // Takes a pointer to member, so the mapping is looked up when the key is pressed, not when it is
  // registered. These callbacks ignore the focus and return true even when Submit() did nothing.
  auto always = [self](engine::Ref<KeyComboMapping> FileBrowserDialogInputManager::*mapping) {
    return KeySetCallback([self, mapping](const std::vector<KeySet>&, KeyState) {
      if (self) self->Submit(self.get()->*mapping);
      return true;
    });
  };
  auto add = [&context](const engine::Ref<KeyComboMapping>& mapping, const KeySetCallback& callback) {
    if (mapping) context.AddKeySetListener(mapping->GetKeySets(), KeyState::Down, callback);
  };
  add(backButtonMapping, always(&FileBrowserDialogInputManager::backButtonMapping));
  add(forwardButtonMapping, always(&FileBrowserDialogInputManager::forwardButtonMapping));
  add(upButtonMapping, always(&FileBrowserDialogInputManager::upButtonMapping));
  add(confirmButtonMapping, KeySetCallback([self](const std::vector<KeySet>&, KeyState) {
        if (!self || self->TextFieldHasFocus() || !self->dialog) return false;
        self->dialog->OpenSelected();
        return true;
      }));
  add(cancelButtonMapping, KeySetCallback([self](const std::vector<KeySet>&, KeyState) {
        if (!self || self->TextFieldHasFocus()) return false;
        return self->Submit(self->cancelButtonMapping);
      }));
  const KeyCallback arrow([self](engine::KeyCode key, KeyState state) { return self ? self->OnArrow(key, state) : false; });
  for (engine::KeyCode key : {engine::KeyCode::UpArrow, engine::KeyCode::DownArrow}) {
    context.AddKeyListener(key, KeyState::Down, arrow);
    context.AddKeyListener(key, KeyState::Stay, arrow);
  }
}

bool FileBrowserDialogInputManager::Submit(const engine::Ref<KeyComboMapping>& mapping) {
  if (!mapping) return false;
  // The event data belongs to one event system, so it is made anew once another has become the
  // current one.
  if (!eventData_ || eventData_->eventSystem() != engine::EventSystem::current()) {
    eventData_ = std::make_unique<engine::PointerEventData>(engine::EventSystem::current());
  }
  engine::ExecuteEvents::Execute<engine::ISubmitHandler>(&mapping->gameObject(), *eventData_, engine::ExecuteEvents::Submit);
  return true;
}

bool FileBrowserDialogInputManager::OnArrow(engine::KeyCode key, KeyState state) {
  if (TextFieldHasFocus() || !dialog) return false;
  const bool up = key == engine::KeyCode::UpArrow;
  const float now = engine::EngineService::time();
  if (state == KeyState::Down) {
    startKeyHoldTime_ = lastKeyHoldTriggerTime_ = now;
    if (up) dialog->SelectPreviousLine(true);
    else dialog->SelectNextLine(true);
    return true;
  }
  // Both times start at the press. Pressed at 10.0 s, the first repeat comes after 10.5 s, then
  // each needs more than 0.025 s since the last: at 60 frames a second that is every second frame.
  // A call makes one step at most, so a slow frame is not caught up.
  if (now - startKeyHoldTime_ > keyHoldDelay && now - lastKeyHoldTriggerTime_ > keyHoldTriggerFrequency) {
    lastKeyHoldTriggerTime_ = now;
    if (up) dialog->SelectPreviousLine(false);
    else dialog->SelectNextLine(false);
    return true;
  }
  return false;
}

}  // namespace melodeck
