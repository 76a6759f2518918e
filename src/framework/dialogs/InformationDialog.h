#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Text;
}

namespace melodeck {

// A message with one button. A click outside runs the cancel callback, which is the confirm
// callback unless another is given.
class InformationDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Information Dialog";

  // The button label when none is given; unset, the label is empty.
  static inline std::function<std::string()> GetDefaultConfirmText;

  static InformationDialog* Create(const std::string& text, const std::optional<std::string>& confirmText = std::nullopt,
                                   const Action& onConfirm = {}, const std::optional<Action>& onCancel = std::nullopt,
                                   bool disableButtons = false);

  InformationDialog() { SetDestroyOnEnd(true); }
  [[nodiscard]] engine::Text* Text() const { return dialogText.get(); }

  engine::Ref<engine::Text> dialogText;
  engine::Ref<engine::Text> confirmLabel;
  engine::Ref<engine::GameObject> buttonsParent;
};

}  // namespace melodeck
