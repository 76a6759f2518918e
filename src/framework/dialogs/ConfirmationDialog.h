/*
 * Declares a two-answer question box that is set up by one static factory. The default label hooks
 * are shared by all these dialogs and are read while a dialog is created, so changing a hook
 * leaves existing dialogs as they are.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/dialogs/ConfirmLook.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Text;
}

namespace melodeck {

// A yes/no question.
class ConfirmationDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Confirmation Dialog";

  // The labels when none are given; unset, they are empty.
  static inline std::function<std::string()> GetDefaultConfirmText;
  static inline std::function<std::string()> GetDefaultCancelText;

  // Passing nullopt for a label selects the hook's text.
  static ConfirmationDialog* Create(const std::string& text, const Action& onConfirm = {}, const Action& onCancel = {},
                                    const std::optional<std::string>& confirmText = std::nullopt,
                                    const std::optional<std::string>& cancelText = std::nullopt,
                                    ConfirmLook look = ConfirmLook::Primary);

  // The object goes away after its close animation, so a pointer from Create must not be kept
  // beyond that.
  ConfirmationDialog() { SetDestroyOnEnd(true); }

  engine::Ref<engine::Text> questionText;
  engine::Ref<engine::Text> confirmLabel;
  engine::Ref<engine::Text> cancelLabel;
};

}  // namespace melodeck
