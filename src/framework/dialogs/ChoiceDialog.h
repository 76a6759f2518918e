#pragma once

#include <functional>
#include <string>

#include "framework/dialogs/Dialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace melodeck {

// A question with two named answers: choice 1 runs onChoice(true), choice 2 onChoice(false),
// each before the dialog starts closing; a click outside or the cancel button runs onCancel.
class ChoiceDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/2-Choice Dialog";

  static ChoiceDialog* Create(const std::string& questionText, const std::string& choice1Text, const std::string& choice2Text,
                              std::function<void(bool)> onChoice, const Action& onCancel = {});

  ChoiceDialog() { SetDestroyOnEnd(true); }

  engine::Ref<engine::Text> questionText;
  engine::Ref<engine::Text> choice1Text;
  engine::Ref<engine::Text> choice2Text;
  engine::Ref<engine::Button> Choice1Button;
  engine::Ref<engine::Button> Choice2Button;

 private:
  void Choose(bool first);
  std::function<void(bool)> onChoice;
};

}  // namespace melodeck
