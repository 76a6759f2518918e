#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace melodeck {

// The invitation to support the app: a text, a button that leads to the donation page, and the
// confirming button. The link button leaves the dialog open.
class DonateDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Donate Dialog";

  // Opens the dialog; `onDonate` runs on every click of the link button when given.
  static DonateDialog* Create(std::function<void()> onDonate, const Action& onConfirm, const Action& onCancel);
  // Registers the template under its path (done by Create when missing).
  static void RegisterTemplate();

  DonateDialog() { SetDestroyOnEnd(true); }

  engine::Ref<engine::Button> portalLink;
  engine::Ref<engine::Text> mainText;
  engine::Ref<engine::Text> portalLinkText;
  engine::Ref<engine::Text> confirmLabel;
};

}  // namespace melodeck
