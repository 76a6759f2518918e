/*
 * Leads the reader through three pages. The current page is held in currentPolicieIndex_, which
 * changes only in UpdateState: buttons and text links both hand it a link id, so the text, back
 * button and scroll position change together. Awake loads the page texts, then Create binds the
 * buttons and shows page 1. In first-time mode agreeing on page 3 confirms; in review mode going
 * back from page 1 closes.
 */
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"

#include "editing/dialogs/ChineseConfirmationDialog.h"
#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/TextLinks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogLook.h"
#include "functional/ScrollRectExtensions.h"

namespace melodeck {

using L = DialogLook;

engine::GameObject* ChinesePrivacyPolicyDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<ChinesePrivacyPolicyDialog>(parent, "Chinese Privacy Policy", parts, column);
  d->titleText = DialogKit::AddTitle(*column, "privacy-title");
  auto page = DialogKit::AddScrollList(*column, "Page", DialogKit::ListHeight(170, 220, 380));
  d->ScrollRect_ = page.scrollRect;
  // The frame is made transparent rather than removed, so the page shows without a box around it.
  if (auto* frame = page.root->gameObject().GetComponent<engine::Image>()) frame->set_color(engine::Color::clear());
  page.content->gameObject().GetComponent<engine::VerticalLayoutGroup>()->padding = {0, 4, 0, 8};
  d->mainText = DialogKit::AddText(*page.content, "Page Text", L::BodySize, L::TextColor);
  // The colour goes into the settings, so that the links' own colour shows.
  d->mainText->set_color(engine::Color::white());
  d->mainText->Configure([](engine::TextSettings& s) {
    s.vertical = engine::VerticalAlignment::Top;
    s.color = L::TextColor;
  });

  auto& buttons = DialogKit::AddButtonRow(*column);
  engine::Text* back = nullptr;
  engine::Text* refuse = nullptr;
  engine::Text* agree = nullptr;
  d->BackButton = L::AddButton("Back", buttons, false, &back);
  // The back button stands apart on the left.
  auto& gap = L::NewRect("Gap", buttons);
  DialogKit::SetSize(gap.gameObject(), 0, 1, 1);
  d->RefuseButton = L::AddButton("Refuse", buttons, false, &refuse);
  d->AgreeButton = L::AddButton("Agree", buttons, true, &agree);
  DialogKit::Localize(*back, "general-return");
  DialogKit::Localize(*refuse, "privacy-refuse");
  DialogKit::Localize(*agree, "privacy-agree");
  d->BackButtonText = back;
  return parts.root;
}

// The page texts are read once here in both languages; UpdateState then only picks among them, so
// this must run before the first UpdateState.
void ChinesePrivacyPolicyDialog::Awake() {
  firstText_ = Language::Get("cn-privacy-protection");
  privacyPolicy_ = Language::Get("cn-privacy-policy");
  userAgreement_ = Language::Get("cn-user-agreement");
  userAgreementEn_ = Language::Get("cn-user-agreement-en");
  firstTextEn_ = Language::Get("cn-privacy-protection-en");
  privacyPolicyEn_ = Language::Get("cn-privacy-policy-en");
  reviewText_ = Language::Get("cn-privacy-review");
  reviewTextEn_ = Language::Get("cn-privacy-review-en");
}

ChinesePrivacyPolicyDialog* ChinesePrivacyPolicyDialog::Create(const Action& onConfirm, bool isFirstTime) {
  auto* d = Dialog::Create<ChinesePrivacyPolicyDialog>(TemplatePath, {}, {}, true, 1);
  engine::Ref<ChinesePrivacyPolicyDialog> self(d);
  // Holds back link clicks alone until the opening animation ends; the buttons don't look at
  // isReady_.
  d->OnEndOpenAnimation.Add([self] {
    if (self) self->isReady_ = true;
  });
  d->OnConfirm.Add(onConfirm);
  d->isFirstTime_ = isFirstTime;
  // The inner listener copies both the reference and the handler, so it stays valid after bind and
  // Create have returned. A template without one of the buttons is accepted and that button is
  // skipped.
  auto bind = [self](engine::Button* button, void (ChinesePrivacyPolicyDialog::*handler)()) {
    if (button == nullptr) return;
    button->onClick.AddListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  bind(d->BackButton.get(), &ChinesePrivacyPolicyDialog::OnBack);
  bind(d->AgreeButton.get(), &ChinesePrivacyPolicyDialog::OnAgree);
  bind(d->RefuseButton.get(), &ChinesePrivacyPolicyDialog::OnRefuse);
  // Review mode has nothing to agree to or refuse. OnAgree and OnRefuse check the mode as well, so
  // they do nothing there even if they are called.
  if (!isFirstTime) {
    if (d->AgreeButton) d->AgreeButton->gameObject().SetActive(false);
    if (d->RefuseButton) d->RefuseButton->gameObject().SetActive(false);
  }
  // Comes after isFirstTime_ is set, because the text of page 1 and the visibility of the back
  // button depend on it.
  d->UpdateState(FirstTextLink);
  return d;
}

// Goes back one page at a time, from 3 to 2 and from 2 to 1. On page 1 there is nowhere to go:
// review mode closes, first-time mode stays.
void ChinesePrivacyPolicyDialog::OnBack() {
  if (currentPolicieIndex_ == 1) {
    if (!isFirstTime_) Close(false);
    return;
  }
  UpdateState(currentPolicieIndex_ == 3 ? UserAgreementLink : FirstTextLink);
}

// Goes forward by the page now shown, 1 to 2 and 2 to 3, and confirms from page 3.
void ChinesePrivacyPolicyDialog::OnAgree() {
  if (!isFirstTime_) return;
  if (currentPolicieIndex_ == 1) UpdateState(UserAgreementLink);
  else if (currentPolicieIndex_ == 2) UpdateState(PrivacyPolicyLink);
  else Confirm();
}

void ChinesePrivacyPolicyDialog::OnRefuse() {
  if (!isFirstTime_) return;
  // This dialog stays open under the reminder. A link chosen there switches the page here, and
  // without one the page stays where it was; the reference covers the case that this dialog is
  // gone by then.
  engine::Ref<ChinesePrivacyPolicyDialog> self(this);
  ChineseConfirmationDialog::Create({}, [self](const std::string& linkId) {
    if (self) self->UpdateState(linkId);
  });
}

void ChinesePrivacyPolicyDialog::UpdateState(const std::string& linkId) {
  // An unknown id leaves the index alone, but the refresh below still runs, so the same page is
  // set again and its scroll position reset.
  if (linkId == FirstTextLink) currentPolicieIndex_ = 1;
  else if (linkId == UserAgreementLink) currentPolicieIndex_ = 2;
  else if (linkId == PrivacyPolicyLink) currentPolicieIndex_ = 3;
  // Read on each call, so a language change shows at the next page change. Zones other than zh_cn
  // get the texts from the "-en" keys.
  const bool chinese = Language::CurrentZone() == LanguageZone::zh_cn;
  // Hidden in the one case where OnBack would do nothing: page 1 in first-time mode.
  if (BackButton) BackButton->gameObject().SetActive(!(currentPolicieIndex_ == 1 && isFirstTime_));
  if (BackButtonText) BackButtonText->set_text(Language::Get(chinese ? "cn-back-button" : "general-return"));
  if (mainText) {
    switch (currentPolicieIndex_) {
      case 1:
        if (isFirstTime_) mainText->set_text(chinese ? firstText_ : firstTextEn_);
        else mainText->set_text(chinese ? reviewText_ : reviewTextEn_);
        break;
      case 2: mainText->set_text(chinese ? userAgreement_ : userAgreementEn_); break;
      default: mainText->set_text(chinese ? privacyPolicy_ : privacyPolicyEn_); break;
    }
  }
  // Done after the text is replaced, so a new page doesn't keep the scroll offset of the one
  // before it.
  if (ScrollRect_) ScrollRectExtensions::ForceToDefaultPosition(*ScrollRect_, false, false, 3);
}

void ChinesePrivacyPolicyDialog::OnPointerClick(engine::PointerEventData& eventData) {
  if (!isReady_ || !mainText) return;
  // A click beside the links yields no id, and the page and its scroll position stay untouched.
  if (const auto link = TextLinks::LinkAt(*mainText, eventData.position, nullptr)) UpdateState(*link);
}

}  // namespace melodeck
