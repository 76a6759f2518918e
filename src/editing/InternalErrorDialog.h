#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Text;
}

namespace melodeck {

// The question whether to send (or save) a report of an internal error, showing the report.
class InternalErrorDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Internal Error Dialog";

  // Labels default to the translations of "yes" and "no".
  static InternalErrorDialog* Create(const std::string& titleText, const std::string& questionText,
                                     const std::string& logText, const Action& onConfirm, const Action& onCancel,
                                     const std::optional<std::string>& confirmText = std::nullopt,
                                     const std::optional<std::string>& cancelText = std::nullopt);

  InternalErrorDialog() { SetDestroyOnEnd(true); }

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> questionText;
  // Shown as plain text: log entries may hold anything.
  engine::Ref<engine::Text> errorLogText;
  engine::Ref<engine::Text> confirmLabel;
  engine::Ref<engine::Text> cancelLabel;
};

}  // namespace melodeck
