#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "framework/input/IInputMapper.h"
#include "framework/input/KeyState.h"
#include "io/filebrowser/KeyComboMapping.h"

namespace melodeck {

class FileBrowserDialog;

// The file browser's keys: the buttons' combos, and the arrows stepping the selection (one line a
// press, wrapping; held past half a second, repeating and stopping at the ends). While a text
// field has the focus, the arrows and the confirm and cancel combos are the field's.
class FileBrowserDialogInputManager : public engine::Component, public IInputMapper {
 public:
  static constexpr float keyHoldDelay = 0.5f;
  static constexpr float keyHoldTriggerFrequency = 0.025f;

  FileBrowserDialogInputManager() { receivesUpdates_ = false; }
  ~FileBrowserDialogInputManager() override;

  engine::Ref<FileBrowserDialog> dialog;
  engine::Ref<engine::InputField> pathInputField;
  engine::Ref<engine::InputField> fileNameInputField;
  engine::Ref<KeyComboMapping> backButtonMapping;
  engine::Ref<KeyComboMapping> forwardButtonMapping;
  engine::Ref<KeyComboMapping> upButtonMapping;
  engine::Ref<KeyComboMapping> confirmButtonMapping;
  engine::Ref<KeyComboMapping> cancelButtonMapping;

  void Register(IInputContext& context) override;
  [[nodiscard]] bool isInputFieldSelected() const { return isInputFieldSelected_; }
  // A field that let go of the focus in this frame did so for the key being handled (Return and
  // Escape end its edit first), so the key is still the field's.
  [[nodiscard]] bool TextFieldHasFocus() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool Submit(const engine::Ref<KeyComboMapping>& mapping);
  bool OnArrow(engine::KeyCode key, KeyState state);
  void Subscribe(const engine::Ref<engine::InputField>& field, int& selectId, int& deselectId);

  float startKeyHoldTime_ = 0;
  float lastKeyHoldTriggerTime_ = 0;
  bool isInputFieldSelected_ = false;
  int lostFocusFrame_ = -1;
  std::unique_ptr<engine::PointerEventData> eventData_;
  int pathSelect_ = 0, pathDeselect_ = 0, nameSelect_ = 0, nameDeselect_ = 0;
};

}  // namespace melodeck
