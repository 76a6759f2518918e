#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace melodeck {

// The first-run terms as three pages with links between them: the privacy notice, the user
// agreement and the privacy policy. In first-time mode the user agrees page by page and the
// last agreement confirms the dialog, or refuses and gets the reminder; in review mode the pages
// are only read and back on the first page closes the dialog.
class ChinesePrivacyPolicyDialog : public Dialog, public engine::IPointerClickHandler {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Chinese Privacy Policy";
  static constexpr const char* FirstTextLink = "firstText";
  static constexpr const char* UserAgreementLink = "userAgreement";
  static constexpr const char* PrivacyPolicyLink = "privacyPolicy";

  static ChinesePrivacyPolicyDialog* Create(const Action& onConfirm, bool isFirstTime);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // Shows the page of a link id; another id keeps the page.
  void UpdateState(const std::string& linkId);
  [[nodiscard]] int currentPolicieIndex() const { return currentPolicieIndex_; }
  [[nodiscard]] bool isReady() const { return isReady_; }

  void Awake() override;
  // Only the dialog's own buttons end it.
  void Cancel() override {}
  // A link in the page, once the dialog has opened, shows its page.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  engine::Ref<engine::Text> mainText;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> BackButton;
  engine::Ref<engine::Text> BackButtonText;
  engine::Ref<engine::Button> AgreeButton;
  engine::Ref<engine::Button> RefuseButton;
  engine::Ref<engine::ScrollRect> ScrollRect_;

 private:
  void OnBack();
  void OnAgree();
  void OnRefuse();

  int currentPolicieIndex_ = 1;
  bool isReady_ = false;
  bool isFirstTime_ = false;
  std::string firstText_, privacyPolicy_, userAgreement_, userAgreementEn_, firstTextEn_, privacyPolicyEn_;
  // Page 1 when the texts are read again from the settings: nothing to agree to there.
  std::string reviewText_;
  std::string reviewTextEn_;
};

}  // namespace melodeck
