/*
 * Builds one dialog out of the default controls, operates several of them with the mouse and
 * keyboard, and saves pictures of the result. Layout groups place the controls, so the test
 * doesn't know their positions beforehand. It steps the engine, reads world corners and clicks at
 * the centres it finds, which ties what is drawn to what reacts. The pictures are not compared
 * with a reference: the checks cover only that they are written and that the first has a plausible
 * size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UITestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIPalette.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

RectTransform& RectOf(GameObject* o) { return dynamic_cast<RectTransform&>(o->transform()); }

// Reuses an existing layout element, because some controls come with one and a second would
// compete with it. Equal minimum and preferred heights keep a layout group from squeezing the
// object below the given height.
void Height(GameObject* o, float h) {
  auto* e = o->GetComponent<LayoutElement>();
  if (e == nullptr) e = o->AddComponent<LayoutElement>();
  e->preferredHeightValue = h;
  e->minHeightValue = h;
}

GameObject* Row(Transform* parent, const std::string& name, float height) {
  auto* row = GameObject::CreateWith<RectTransform>(name, parent);
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 8;
  // Children keep their own widths and leave spare room empty, which is what lets the alignment
  // move them to the left or right.
  layout->childForceExpandWidth = false;
  layout->childControlHeight = true;
  layout->childForceExpandHeight = false;
  layout->childAlignment = TextAnchor::MiddleLeft;
  Height(row, height);
  return row;
}

// The gallery goes to MELODECK_GALLERY_DIR when set (to look at it), else to the test's cache.
std::filesystem::path GalleryDir(const testing_support::EngineFixture& fx) {
  // getenv returns null when the variable is unset. A directory named there is created if needed,
  // whereas the cache directory comes from the fixture.
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

TEST(WidgetGalleryTest, BuildsADialogOfEveryControlAndWritesAPicture) {
  UIFixture ui;
  // This backend renders in software, so the pixels can be read back for the pictures.
  RenderSystem::Get().SetBackend(SdlRenderBackend::CreateSoftware(1280, 800));
  Transform* canvas = &ui.canvas->transform();

  auto* background = GameObject::CreateWith<RectTransform>("Background", canvas);
  RectOf(background).set_anchorMin({0, 0});
  RectOf(background).set_anchorMax({1, 1});
  RectOf(background).set_sizeDelta({0, 0});
  background->AddComponent<Image>()->set_color(UIPalette::appBackground);

  GameObject* panel = DefaultControls::CreatePanel(canvas, "Dialog");
  RectTransform& card = RectOf(panel);
  card.set_sizeDelta({560, 740});
  card.set_anchoredPosition({0, 0});
  // The 740 set above is only a starting height. From here on the fitter takes the height from the
  // column's preferred size, while the width stays at 560.
  panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* column = panel->AddComponent<VerticalLayoutGroup>();
  column->padding = {24, 24, 24, 24};
  column->spacing = 16;
  column->childForceExpandHeight = false;

  auto* title = DefaultControls::CreateText(&card, "Export settings", 20);
  title->GetComponent<Text>()->Configure([](TextSettings& s) { s.style = FontStyle::Bold; });
  Height(title, 28);
  Height(DefaultControls::CreateText(&card, "Choose how the score is written. 乐谱将保存在本设备上。", 16, UIPalette::secondaryText), 24);

  GameObject* toggles = Row(&card, "Toggles", 40);
  toggles->GetComponent<HorizontalLayoutGroup>()->spacing = 32;
  Toggle* metronome = DefaultControls::CreateToggle(&toggles->transform(), "Metronome", false)->GetComponent<Toggle>();
  DefaultControls::CreateToggle(&toggles->transform(), "Count-off", false);

  GameObject* sliderRow = Row(&card, "Speed", 40);
  auto* speedLabel = DefaultControls::CreateText(&sliderRow->transform(), "Speed", 16);
  speedLabel->AddComponent<LayoutElement>()->preferredWidthValue = 96;
  Slider* slider = DefaultControls::CreateSlider(&sliderRow->transform())->GetComponent<Slider>();
  // The row is exactly full: 560 less 2 x 24 of padding is 512, and 96 + 8 + 408 is also 512.
  // Changing the card's width or padding means changing this too.
  slider->GetComponent<LayoutElement>()->preferredWidthValue = 408;
  slider->set_value(0.6f);

  GameObject* nameField = DefaultControls::CreateInputField(&card, "File name");
  Height(nameField, 40);
  GameObject* format = DefaultControls::CreateDropdown(&card, {"MusicXML", "Compressed MusicXML", "MIDI", "PDF"});
  Height(format, 40);

  GameObject* list = DefaultControls::CreateScrollView(&card);
  Height(list, 256);
  Transform* content = list->transform().Find("Viewport/Content");
  // Stops the test if the scroll view's inner objects are named differently, before the loop uses
  // the pointer as a parent.
  ASSERT_NE(content, nullptr);
  // Far more rows than fit: 200 x 40 = 8000 units of content in a view 256 high. The content's
  // height is checked below.
  for (int i = 1; i <= 200; ++i) {
    auto* row = GameObject::CreateWith<RectTransform>("Row " + std::to_string(i), content);
    row->AddComponent<Image>()->set_color(i % 2 == 0 ? UIPalette::appBackground : UIPalette::surface);
    row->AddComponent<Button>();
    Height(row, 40);
    auto* label = DefaultControls::CreateText(&row->transform(), "Measure " + std::to_string(i), 16);
    // Stretches the label over its row, with a margin of 16 at the left and right.
    RectOf(label).set_anchorMin({0, 0});
    RectOf(label).set_anchorMax({1, 1});
    RectOf(label).set_offsetMin({16, 0});
    RectOf(label).set_offsetMax({-16, 0});
  }

  GameObject* buttons = Row(&card, "Buttons", 40);
  buttons->GetComponent<HorizontalLayoutGroup>()->childAlignment = TextAnchor::MiddleRight;
  Button* cancel = DefaultControls::CreateButton(&buttons->transform(), "Cancel", DefaultControls::ButtonStyle::Secondary)->GetComponent<Button>();
  Button* ok = DefaultControls::CreateButton(&buttons->transform(), "Export")->GetComponent<Button>();
  int confirmed = 0, cancelled = 0;
  ok->onClick.AddListener([&] { ++confirmed; });
  cancel->onClick.AddListener([&] { ++cancelled; });
  // The layout has to run before the corners are read, or the centres below would be wrong.
  ui.Step(2);

  // The controls work where they are drawn.
  auto centre = [](GameObject& o) {
    auto c = RectOf(&o).GetWorldCorners();
    return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  };
  Vector2 okAt = centre(ok->gameObject());
  ui.Click(okAt.x, okAt.y);
  EXPECT_EQ(confirmed, 1);
  // Shows that the click reached only the button it was aimed at.
  EXPECT_EQ(cancelled, 0);
  Vector2 toggleAt = centre(metronome->gameObject());
  ui.Click(toggleAt.x, toggleAt.y);
  EXPECT_TRUE(metronome->isOn());
  auto* scroll = list->GetComponent<ScrollRect>();
  EXPECT_NEAR(content->gameObject().GetComponent<RectTransform>()->rectSize().y, 8000.0f, 0.01f);
  scroll->set_verticalNormalizedPosition(0.75f);
  Vector2 fieldAt = centre(*nameField);
  ui.Click(fieldAt.x, fieldAt.y);
  // The click above gave the field the focus, and the queued text is read in the next step. The
  // sample mixes Latin and Chinese so that both pass through input and drawing.
  Input::AddText("Ode to Joy 欢乐颂");
  ui.Step();
  Input::BeginFrame();
  EXPECT_EQ(nameField->GetComponent<InputField>()->text(), "Ode to Joy 欢乐颂");
  ui.Step(40);  // let tints and the caret settle

  std::filesystem::path dir = GalleryDir(ui.fx);
  ASSERT_TRUE(Screenshot::SavePng(dir / "widget-gallery.png", RenderSystem::Get().ReadPixels(nullptr)));
  // A rough check that something was drawn, since an almost empty picture compresses very well.
  EXPECT_GT(std::filesystem::file_size(dir / "widget-gallery.png"), 10000u);

  Vector2 formatAt = centre(*format);
  ui.Click(formatAt.x, formatAt.y);
  ASSERT_TRUE(format->GetComponent<Dropdown>()->IsExpanded());
  // A third of a second for the list to finish opening before the second picture is taken.
  ui.Step(20);
  ASSERT_TRUE(Screenshot::SavePng(dir / "widget-gallery-dropdown.png", RenderSystem::Get().ReadPixels(nullptr)));
}

}  // namespace
