/*
 * Lays out the two tips templates, which differ in their names, pictures and text ids but share
 * one structure. The card width is worked out first, because the pages, their pictures and the
 * scrolling content are all sized from it. The pages then go side by side into a masked view with
 * a snapping pager, followed by a row of dots tied to that pager, the switch row and the confirm
 * button. Along the way the builder fills the dialog's public fields, which Create and Start later
 * use.
 */
#include <algorithm>
#include <string>

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/TipsDialog.h"
#include "editing/dialogs/pictures/TipsPictures.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/DotsController.h"
#include "framework/ui/ScrollRect_WithHorizontalSnapping.h"

namespace melodeck {

using L = DialogLook;

namespace {

// Height of the view in which the pages scroll; AddPage gives the body text whatever the picture
// and title leave of it.
constexpr float PagesHeight = 300;

// Anchors and pivot are all at the parent's top left corner, so x runs right from there and a
// negative y runs down.
void Place(engine::RectTransform& rect, float x, float y, float width, float height) {
  rect.set_anchorMin({0, 1});
  rect.set_anchorMax({0, 1});
  rect.set_pivot({0, 1});
  rect.set_sizeDelta({width, height});
  rect.set_anchoredPosition({x, y});
}

// One page: the picture (both forms, one shown), a title and a text below it.
void AddPage(TipsDialog& dialog, engine::RectTransform& pages, int index, float pageWidth, const std::string& idPrefix, bool welcome) {
  // Each page is as tall as the content and starts at index times pageWidth: with a width of 400,
  // the page at index 2 begins at 800.
  auto& page = L::NewRect("Page " + std::to_string(index + 1), pages);
  page.set_anchorMin({0, 0});
  page.set_anchorMax({0, 1});
  page.set_pivot({0, 0.5f});
  page.set_sizeDelta({pageWidth, 0});
  page.set_anchoredPosition({pageWidth * static_cast<float>(index), 0});
  // The picture shrinks to a narrow page but is not enlarged beyond its own width, and its height
  // follows in proportion.
  const float pictureWidth = std::min(static_cast<float>(TipsPictures::Width), pageWidth);
  const float pictureHeight = TipsPictures::Height * pictureWidth / TipsPictures::Width;
  // Both forms are placed on the same spot. TipsDialog::Start activates one list and deactivates
  // the other, so each picture must land in the right list or the two would overlap.
  for (bool touch : {true, false}) {
    auto& picture = L::NewRect(touch ? "Touch Picture" : "Desktop Picture", page);
    Place(picture, (pageWidth - pictureWidth) / 2, 0, pictureWidth, pictureHeight);
    auto* image = picture.gameObject().AddComponent<engine::Image>();
    image->set_sprite(welcome ? TipsPictures::Welcome(index, touch) : TipsPictures::Editor(index, touch));
    image->set_raycastTarget(false);
    (touch ? dialog.mobileImages : dialog.standaloneImages).emplace_back(image);
  }
  // Ids count from 1, so the first welcome page uses "tips-welcome-1-title" and
  // "tips-welcome-1-text".
  const std::string id = idPrefix + std::to_string(index + 1);
  engine::Text* title = DialogKit::AddLocalizedText(page, id + "-title", L::TitleSize, L::TextColor, engine::FontStyle::Bold,
                                                    engine::HorizontalAlignment::Center);
  // The title starts 16 below the picture and is 30 high, so it ends at 46; the body starts at 52,
  // leaving a gap of 6.
  Place(title->rectTransform(), 8, -(pictureHeight + 16), pageWidth - 16, 30);
  engine::Text* body = DialogKit::AddLocalizedText(page, id + "-text", L::BodySize, L::SecondaryText, engine::FontStyle::Regular,
                                                   engine::HorizontalAlignment::Center);
  body->Configure([](engine::TextSettings& s) { s.vertical = engine::VerticalAlignment::Top; });
  // For a picture 180 high the body starts 232 down and gets the remaining 68 of the 300.
  Place(body->rectTransform(), 8, -(pictureHeight + 52), pageWidth - 16, PagesHeight - pictureHeight - 52);
}

}  // namespace

engine::GameObject* TipsDialog::BuildWelcomeTemplate(engine::Transform* parent) { return BuildTemplate(parent, TipsType::WelcomeTips); }
engine::GameObject* TipsDialog::BuildMelodeckTemplate(engine::Transform* parent) { return BuildTemplate(parent, TipsType::MelodeckTips); }

engine::GameObject* TipsDialog::BuildTemplate(engine::Transform* parent, TipsType type) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  const bool welcome = type == TipsType::WelcomeTips;
  auto* d = DialogKit::Build<TipsDialog>(parent, welcome ? "Starting Tips Dialog - Welcome" : "Starting Tips Dialog - Melodeck", parts, column);
  // The floor of 200 is applied before the cap, so CardMaxWidth has the last word on wide screens
  // and a very small screen still gets a usable width.
  const float cardWidth = std::min(L::CardMaxWidth, std::max(200.0f, engine::Canvas::ScreenSize().x - 2 * L::ScreenMargin));
  const float pageWidth = cardWidth - 2 * L::Padding;

  auto& view = L::NewRect("Pages", *column);
  DialogKit::SetSize(view.gameObject(), -1, PagesHeight);
  view.gameObject().AddComponent<engine::Image>()->set_color(engine::Color::clear());
  // Without the mask the neighbouring pages would show beside the view, as they all lie in one
  // long strip.
  view.gameObject().AddComponent<engine::RectMask2D>();
  auto& pages = L::NewRect("Content", view);
  pages.set_anchorMin({0, 0});
  pages.set_anchorMax({0, 1});
  pages.set_pivot({0, 0.5f});
  // Wide enough for all pages in a row; it has to agree with the page positions set in AddPage.
  pages.set_sizeDelta({pageWidth * TipsPictures::PageCount, 0});
  for (int i = 0; i < TipsPictures::PageCount; ++i) AddPage(*d, pages, i, pageWidth, welcome ? "tips-welcome-" : "tips-editor-", welcome);
  auto* pager = view.gameObject().AddComponent<ScrollRect_WithHorizontalSnapping>();
  pager->content = &pages;
  pager->vertical = false;
  pager->movementType = engine::ScrollRect::MovementType::Clamped;

  auto& dotsRow = DialogKit::AddRow(*column, "Dots", 10, 12);
  dotsRow.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;
  auto* dots = dotsRow.gameObject().AddComponent<DotsController>();
  dots->scrollRectWithSnapping = pager;
  dots->focusedDotColor = L::Primary;
  dots->unfocusedDotColor = L::Primary.WithAlpha(0.25f);
  // One dot for each page, added in page order. The first starts in the focused colour to match
  // the page shown on opening.
  for (int i = 0; i < TipsPictures::PageCount; ++i) {
    auto& dot = L::NewRect("Dot", dotsRow);
    DialogKit::SetSize(dot.gameObject(), 10, 10);
    auto* image = dot.gameObject().AddComponent<engine::Image>();
    image->set_sprite(engine::ShapeSprites::Disc(20));
    image->set_color(i == 0 ? dots->focusedDotColor : dots->unfocusedDotColor);
    dots->dots.emplace_back(image);
  }

  engine::Text* label = nullptr;
  // AddSwitchRow hands the label back through the pointer, and the next two lines reach the
  // localized text and the row from it. TipsDialog::Create needs all three to hide the switch.
  d->dontShowAgainToggle = DialogKit::AddSwitchRow(*column, "tips-dont-show-again", &label);
  d->dontShowAgainText = label->gameObject().GetComponent<LocalizedText>();
  d->dontShowAgainRow = &label->transform().parent()->gameObject();

  auto& buttons = DialogKit::AddButtonRow(*column);
  engine::Text* confirm = nullptr;
  d->ConfirmButton = L::AddButton("Confirm", buttons, true, &confirm);
  DialogKit::Localize(*confirm, "tips-got-it");
  return parts.root;
}

}  // namespace melodeck
