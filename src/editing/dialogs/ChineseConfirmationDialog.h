#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace melodeck {

// The reminder shown when the user refuses the first-run terms: quit the app, go back to the
// terms, or follow a link in the text to one of their pages.
class ChineseConfirmationDialog : public Dialog, public engine::IPointerClickHandler {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Chinese Confirmation Dialog";

  static ChineseConfirmationDialog* Create(const Action& onConfirm, const std::function<void(const std::string&)>& onLinkClicked);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  void Awake() override;
  // A link in the text closes the reminder after reporting its id.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  engine::Ref<engine::Text> questionText;
  engine::Ref<engine::Text> quitAppText;
  engine::Ref<engine::Text> agreeAndContinueText;
  engine::Ref<engine::Button> QuitButton;

 private:
  std::function<void(const std::string&)> onLinkClicked_;
  std::string reminderText_;
};

}  // namespace melodeck
