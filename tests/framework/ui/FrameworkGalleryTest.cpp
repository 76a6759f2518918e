/*
 * Builds one screen from the framework's widgets, brings some of them into hovered, pressed and
 * turned states, checks those states and saves the frame as a PNG. Helper functions create rows
 * and controls inside a vertical column and fix their sizes through LayoutElement, so that the
 * layout groups do most of the placing. Spinners and the pager are put together between
 * BeginConstruction and EndConstruction, which gives them their references before their creation
 * hooks run. Frames are then stepped before anything is measured or pointed at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIPalette.h"
#include "framework/Language.h"
#include "framework/audio/ButtonSounds.h"
#include "framework/audio/SoundsPlayer.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/ButtonTextLink.h"
#include "framework/ui/DotsController.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/ScrollRect_WithHorizontalSnapping.h"
#include "framework/ui/TextSpinner.h"
#include "framework/ui/TooltipsView.h"
#include "framework/ui/WidgetTestSupport.h"

using namespace engine;
using namespace melodeck;

namespace {

// The cast to a reference throws std::bad_cast for an object with a plain Transform, so use it
// only on objects created with a RectTransform.
RectTransform& RectOf(GameObject* o) { return dynamic_cast<RectTransform&>(o->transform()); }

// Minimum and preferred size are set to the same value, so a layout group has no room to shrink
// the object. A value of 0 leaves that axis alone, as Row does for its width. A second call reuses
// the element and overrides it: the title gets a height of 40 from Label and then 28.
void Size(GameObject* o, float w, float h) {
  auto* e = o->GetComponent<LayoutElement>();
  if (e == nullptr) e = o->AddComponent<LayoutElement>();
  if (w > 0) e->preferredWidthValue = e->minWidthValue = w;
  if (h > 0) e->preferredHeightValue = e->minHeightValue = h;
}

GameObject* Row(Transform* parent, const std::string& name, float height, float spacing = 8) {
  auto* row = GameObject::CreateWith<RectTransform>(name, parent);
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = spacing;
  // Without forced expansion the children keep the sizes given by Size, and spare room stays at
  // the right end of the row.
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->childAlignment = TextAnchor::MiddleLeft;
  Size(row, 0, height);
  return row;
}

// A square secondary button showing an icon glyph.
GameObject* IconButton(Transform* parent, const char* icon) {
  auto* o = DefaultControls::CreateButton(parent, icon, DefaultControls::ButtonStyle::Secondary);
  Text* glyph = o->GetComponentInChildren<Text>();
  glyph->Configure([](TextSettings& s) {
    s.fontSize = 24;
    s.style = FontStyle::Regular;
  });
  // The icon font's line box sits high for its glyphs: centre the glyph itself.
  auto& rect = glyph->rectTransform();
  // The shift is added to the position the control already gave the label. y grows upwards, so -4
  // moves the glyph down.
  rect.set_anchoredPosition(rect.anchoredPosition() + Vector2{0, -4});
  Size(o, 40, 40);
  return o;
}

// A width of 0 leaves the width to the text itself. With an empty string the label serves as a
// spacer of the given width between the controls of a row.
Text* Label(Transform* parent, const std::string& text, float width, float size = 16, Color color = UIPalette::text) {
  auto* o = DefaultControls::CreateText(parent, text, size, color);
  Size(o, width, 40);
  auto* t = o->GetComponent<Text>();
  t->set_alignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  return t;
}

ButtonAddons* AddonButton(Transform* parent, const std::string& label, DefaultControls::ButtonStyle style) {
  auto* o = DefaultControls::CreateButton(parent, label, style);
  auto* addons = o->AddComponent<ButtonAddons>();
  addons->clickSound = ButtonSounds::Click();
  addons->downSound = ButtonSounds::Down();
  addons->upSound = ButtonSounds::Up();
  return addons;
}

// When the variable is set, pictures collect in that folder, which is made if needed; otherwise
// they go to the fixture's cache folder.
std::filesystem::path GalleryDir(const testing_support::EngineFixture& fx) {
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

// Takes the middle between the lower left and upper right corners: (100, 40) and (220, 80) give
// (160, 60). The result is useful only once a frame has laid the object out.
Vector2 Centre(GameObject& o) {
  auto c = RectOf(&o).GetWorldCorners();
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

TEST(FrameworkGalleryTest, ButtonsInTheirStatesATooltipSpinnersAndAPagerArePictured) {
  widget_test::WidgetFixture w;
  // Gives the otherwise headless fixture real pixels, which the screenshot at the end reads back.
  RenderSystem::Get().SetBackend(SdlRenderBackend::CreateSoftware(1280, 800));
  Language::Load(LanguageZone::en_gb, true);
  // The buttons below carry clips, and the simulated press asks for one of them.
  GameObject::Create("Sounds")->AddComponent<SoundsPlayer>();
  TooltipsManager* tips = TooltipsView::Build();
  Transform* canvas = &w.ui.canvas->transform();

  auto* background = GameObject::CreateWith<RectTransform>("Background", canvas);
  // Anchors in opposite corners with no size delta make the rectangle match its parent. It is
  // created before the panel, so the panel is drawn on top.
  RectOf(background).set_anchorMin({0, 0});
  RectOf(background).set_anchorMax({1, 1});
  RectOf(background).set_sizeDelta({0, 0});
  background->AddComponent<Image>()->set_color(UIPalette::appBackground);

  GameObject* panel = DefaultControls::CreatePanel(canvas, "Gallery");
  RectTransform& card = RectOf(panel);
  // The height of 600 is only a start, since the fitter replaces it with what the column needs.
  // The width stays: 640 less 24 of padding on each side leaves 592, the page width used for the
  // pager, so the three numbers have to change together.
  card.set_sizeDelta({640, 600});
  panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* column = panel->AddComponent<VerticalLayoutGroup>();
  column->padding = {24, 24, 24, 24};
  column->spacing = 16;
  column->childForceExpandHeight = false;

  Text* title = Label(&card, "Buttons, tooltips, spinners and pages", 0, 20);
  title->Configure([](TextSettings& s) { s.style = FontStyle::Bold; });
  Size(&title->gameObject(), 0, 28);

  // Buttons: at rest, hovered (with its tooltip) and pressed.
  GameObject* buttons = Row(&card, "Buttons", 48, 24);
  AddonButton(&buttons->transform(), "At rest", DefaultControls::ButtonStyle::Secondary);
  ButtonAddons* hovered = AddonButton(&buttons->transform(), "Hovered", DefaultControls::ButtonStyle::Primary);
  hovered->enableTooltip = true;
  hovered->translationID = "loading";
  ButtonAddons* pressed = AddonButton(&buttons->transform(), "Pressed", DefaultControls::ButtonStyle::Primary);
  AddonButton(&buttons->transform(), "Delete", DefaultControls::ButtonStyle::Danger);

  // A number spinner (minus, typed value, plus) and a text spinner (arrows).
  GameObject* spinners = Row(&card, "Spinners", 40);
  Label(&spinners->transform(), "Tempo", 72);
  Engine::Instance().BeginConstruction();
  GameObject* numberRow = Row(&spinners->transform(), "Tempo Spinner", 40, 4);
  auto* number = numberRow->AddComponent<NumberSpinner>();
  // Layout follows creation order, so the minus button, the field and the plus button are created
  // from left to right.
  number->minusButton = IconButton(&numberRow->transform(), "\xee\x85\x9b");  // remove
  GameObject* field = DefaultControls::CreateInputField(&numberRow->transform(), "");
  Size(field, 72, 40);
  number->numberInputText = field->GetComponent<InputField>();
  number->plusButton = IconButton(&numberRow->transform(), "\xee\x85\x85");  // add
  Engine::Instance().EndConstruction();
  // Setup follows EndConstruction, when the spinner has its buttons and field and its hook has
  // run. The value starts at 120 within 20 to 300, and the field shows it as "120".
  number->Setup(120, 20, 300);
  Label(&spinners->transform(), "", 24);
  Label(&spinners->transform(), "Clef", 48);
  Engine::Instance().BeginConstruction();
  GameObject* textRow = Row(&spinners->transform(), "Clef Spinner", 40, 4);
  auto* clefs = textRow->AddComponent<TextSpinner>();
  clefs->minusButton = IconButton(&textRow->transform(), "\xee\x97\x8b");  // chevron left
  // Left empty here, because the spinner writes the chosen entry into it; index 0 in Setup gives
  // "Treble".
  Text* clefText = Label(&textRow->transform(), "", 96);
  clefText->set_alignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
  clefs->spinnerText = clefText;
  clefs->plusButton = IconButton(&textRow->transform(), "\xee\x97\x8c");  // chevron right
  Engine::Instance().EndConstruction();
  clefs->Setup(0, {"Treble", "Bass", "Alto", "Tenor"});

  // Sprite switches and a text link.
  GameObject* switches = Row(&card, "Switches", 40, 12);
  for (bool on : {true, false}) {
    Label(&switches->transform(), on ? "Metronome" : "Count-off", 96);
    auto* o = GameObject::CreateWith<RectTransform>("Switch", &switches->transform());
    Size(o, 44, 24);
    o->AddComponent<Image>();
    auto* toggle = o->AddComponent<AwesomeToggle>();
    // The toggle shows its state by swapping sprites, so the selectable's own transition is turned
    // off to keep out of the way.
    toggle->transition = Selectable::Transition::None;
    toggle->UpSpriteForOffState = toggle->DownSpriteForOffState = DefaultControls::Switch(false);
    toggle->UpSpriteForOnState = toggle->DownSpriteForOnState = DefaultControls::Switch(true);
    // Setting the opposite state first makes the next call a real change, so the matching sprite
    // is applied even if the toggle already starts in the wanted state.
    toggle->SetIsOnWithoutCallback(!on);
    toggle->SetIsOnWithoutCallback(on);
    Label(&switches->transform(), "", 16);
  }
  Text* link = Label(&switches->transform(), "https://example.org/help", 200, 16, UIPalette::primary);
  // The text has to take part in raycasts, or the pointer would pass through the link.
  link->set_raycastTarget(true);
  link->gameObject().AddComponent<ButtonTextLink>();

  // The pager: three pages in a clipped view, turned to the second, with its dots.
  const float pageWidth = 592, pageHeight = 150;
  Engine::Instance().BeginConstruction();
  auto* view = GameObject::CreateWith<RectTransform>("Pager", &card);
  Size(view, pageWidth, pageHeight);
  view->AddComponent<Image>()->set_color(UIPalette::appBackground);
  view->AddComponent<RectMask2D>();
  auto& content = RectOf(GameObject::CreateWith<RectTransform>("Pages", &view->transform()));
  // The strip is tied to the left edge of the view and stretched over its height, with its pivot
  // on the left. An x of 0 therefore shows the first page and -592 the second.
  content.set_anchorMin({0, 0});
  content.set_anchorMax({0, 1});
  content.set_pivot({0, 0.5f});
  content.set_sizeDelta({pageWidth * 3, 0});
  const Color pageColours[] = {UIPalette::primary, Color::FromBytes(0x2E, 0xAD, 0x6B), Color::FromBytes(0xE8, 0xA3, 0x3D)};
  const char* pageTitles[] = {"Page 1 · Notes", "Page 2 · Rests", "Page 3 · Clefs"};
  for (int i = 0; i < 3; ++i) {
    auto& page = RectOf(GameObject::CreateWith<RectTransform>("Page", &content));
    page.set_anchorMin({0, 0});
    page.set_anchorMax({0, 1});
    page.set_pivot({0, 0.5f});
    // Each page is 16 smaller than its slot both ways and starts 8 in, which leaves a gap of 16
    // between neighbours. The second one fills 600 to 1176 in a slot from 592 to 1184.
    page.set_sizeDelta({pageWidth - 16, -16});
    page.set_anchoredPosition({pageWidth * static_cast<float>(i) + 8, 0});
    auto* image = page.gameObject().AddComponent<Image>();
    // The sprite is white so that the image's colour comes out unchanged, and slicing keeps the
    // corners round when it is stretched to the page.
    image->set_sprite(DefaultControls::RoundedRect(12, Color::white()));
    image->type = Image::Type::Sliced;
    image->set_color(pageColours[i]);
    auto* text = DefaultControls::CreateText(&page, pageTitles[i], 20, Color::white());
    RectOf(text).set_anchorMin({0, 0});
    RectOf(text).set_anchorMax({1, 1});
    RectOf(text).set_sizeDelta({0, 0});
    text->GetComponent<Text>()->set_alignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
  }
  auto* pager = view->AddComponent<ScrollRect_WithHorizontalSnapping>();
  pager->content = &content;
  pager->vertical = false;
  pager->movementType = ScrollRect::MovementType::Clamped;
  GameObject* dotsRow = Row(&card, "Dots", 12, 8);
  dotsRow->GetComponent<HorizontalLayoutGroup>()->childAlignment = TextAnchor::MiddleCenter;
  auto* dots = dotsRow->AddComponent<DotsController>();
  dots->scrollRectWithSnapping = pager;
  dots->focusedDotColor = UIPalette::primary;
  dots->unfocusedDotColor = UIPalette::primary.WithAlpha(0.3f);
  // There are four dots for three pages on purpose: the controller has to switch off the one left
  // over, which is checked at the end.
  for (int i = 0; i < 4; ++i) {
    auto* dot = GameObject::CreateWith<RectTransform>("Dot", &dotsRow->transform());
    Size(dot, 10, 10);
    auto* image = dot->AddComponent<Image>();
    image->set_sprite(ShapeSprites::Disc(20));
    dots->dots.emplace_back(image);
  }
  Engine::Instance().EndConstruction();
  // Layout has to settle before the pager is told to move, since the turn depends on where the
  // pages lie.
  w.ui.Step(4);
  // Pages count from 0, so this turns to the second one. The move takes 0.1 s and is over within
  // the 0.2 s stepped next.
  pager->MoveToChild(1, 0.1f);
  w.StepFor(0.2f);

  // Hover one button until its tooltip shows; press another.
  Vector2 at = Centre(hovered->gameObject());
  w.ui.MoveMouse(at.x - 40, at.y + 12);  // near its upper left corner: the tooltip rises from there
  // The single mouse rests on the hovered button, so the other one gets its enter and down events
  // directly. No up or exit event follows, which keeps it pressed for the picture.
  PointerEventData& synthetic = pressed->EventData();
  ExecuteEvents::Execute<IPointerEnterHandler>(&pressed->gameObject(), synthetic, ExecuteEvents::PointerEnter);
  ExecuteEvents::Execute<IPointerDownHandler>(&pressed->gameObject(), synthetic, ExecuteEvents::PointerDown);
  // One second is enough for the half second of tooltip delay, the panel's fade and the scaling of
  // both buttons.
  w.StepFor(1.0f);

  EXPECT_EQ(hovered->transform().localScale(), (Vector3{1.1f, 1.1f, 0}));
  EXPECT_EQ(pressed->transform().localScale(), (Vector3{1.05f, 1.05f, 0}));
  EXPECT_TRUE(tips->isShowingTooltip());
  EXPECT_EQ(tips->tooltipText->text(), Language::Get("loading"));
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_EQ(number->numberInputText->text(), "120");
  EXPECT_EQ(clefText->text(), "Treble");
  EXPECT_FALSE(dots->dots[3]->gameObject().activeSelf());

  const auto file = GalleryDir(w.ui.fx) / "framework-gallery.png";
  ASSERT_TRUE(Screenshot::SavePng(file, RenderSystem::Get().ReadPixels(nullptr)));
  // A rough floor that catches an almost empty picture; the image is not compared with a
  // reference.
  EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

}  // namespace
