#pragma once

#include <string>

#include "framework/dialogs/Dialog.h"

namespace engine {
class Text;
}

namespace melodeck {

// A please-wait notice that neither buttons, clicks outside nor keys can end: its creator closes
// it when the work is done.
class InformationDialog_WithoutInteraction : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Information Dialog Without Interaction";

  static InformationDialog_WithoutInteraction* Create(const std::string& text);

  InformationDialog_WithoutInteraction() { SetDestroyOnEnd(true); }
  void Confirm() override {}
  void Cancel() override {}

  engine::Ref<engine::Text> dialogText;
};

}  // namespace melodeck
