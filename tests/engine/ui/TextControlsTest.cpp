/*
 * Drives the input field, dropdown and event trigger through simulated mouse, key and text input,
 * and compares both their state and the events they raise. Builder functions assemble a control
 * from parts and hook its events to plain vectors and counters. Type and Key then feed one frame
 * of input at a time, so a test reads as a sequence of user actions with checks between them. What
 * a listener recorded shows not only that a value changed but how often and in which order.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// The listeners hold a reference to this object, so it must stay at the same address for as long
// as the engine can call them.
struct Field {
  InputField* field;
  Text* text;
  // One entry per call, so a notification that comes twice or not at all shows up in a comparison.
  std::vector<std::string> changes, ends, submits;
  int focusGained = 0, focusLost = 0;
};

// With the default y the field covers x 100 to 400 and y 100 to 140, which is why the tests click
// at (200, 120). The final step lets the new objects go through a frame before they are used.
void MakeField(UIFixture& ui, Field& f, float y = 100) {
  auto& r = ui.Rect("field", 100, y, 300, 40);
  r.gameObject().AddComponent<Image>();
  f.field = r.gameObject().AddComponent<InputField>();
  // The text is inset by 12 on both sides: 300 - 2 x 12 = 276.
  auto& tr = ui.Rect("text", 12, 0, 276, 40, &r);
  f.text = tr.gameObject().AddComponent<Text>();
  f.field->textComponent = f.text;
  f.field->onValueChanged.AddListener([&f](const std::string& s) { f.changes.push_back(s); });
  f.field->onEndEdit.AddListener([&f](const std::string& s) { f.ends.push_back(s); });
  f.field->onSubmit.AddListener([&f](const std::string& s) { f.submits.push_back(s); });
  f.field->onSelect.AddListener([&f](const std::string&) { ++f.focusGained; });
  f.field->onDeselect.AddListener([&f](const std::string&) { ++f.focusLost; });
  ui.Step();
}

// The text is queued before the step that reads it, and BeginFrame then starts a new input frame
// for whatever follows.
void Type(UIFixture& ui, const std::string& s) {
  Input::AddText(s);
  ui.Step();
  Input::BeginFrame();
}

// The key itself goes only into the set of pressed edges, which the fixture empties after the
// frame. Modifiers go into the held set, which a step leaves alone, so they are taken out by hand
// here or they would still be down for the next key.
void Key(UIFixture& ui, KeyCode k, std::initializer_list<KeyCode> held = {}) {
  for (auto h : held) ui.input->held.insert(h);
  ui.input->down.insert(k);
  ui.Step();
  for (auto h : held) ui.input->held.erase(h);
}

TEST(InputFieldTest, TakesTypedAndComposedTextAndEditsAtTheCaret) {
  Field f;  // declared first: it outlives the engine, whose teardown still calls its listeners
  UIFixture ui;
  MakeField(ui, f);
  ui.Click(200, 120);
  ASSERT_TRUE(f.field->isFocused());
  EXPECT_EQ(f.focusGained, 1);
  Type(ui, "Helo");
  // The caret goes from 4 back to 3, so the next letter lands between "l" and "o" and leaves the
  // caret at 4.
  Key(ui, KeyCode::LeftArrow);
  Type(ui, "l");
  EXPECT_EQ(f.field->text(), "Hello");
  EXPECT_EQ(f.field->caretPosition(), 4);
  Key(ui, KeyCode::End);
  // The IME composes "你好" and then commits it.
  Input::SetComposition("ni hao");
  ui.Step();
  EXPECT_EQ(f.field->compositionString(), "ni hao");
  EXPECT_EQ(f.text->text(), "Helloni hao") << "the composition shows at the caret";
  EXPECT_EQ(f.field->text(), "Hello");
  Key(ui, KeyCode::Backspace);  // the IME's own key while composing
  EXPECT_EQ(f.field->text(), "Hello");
  // Committing takes two steps from the input side: the composition is emptied, then the finished
  // text arrives as ordinary typed text.
  Input::SetComposition("");
  Type(ui, "你好");
  EXPECT_EQ(f.field->text(), "Hello你好");
  EXPECT_EQ(f.field->caretPosition(), 7) << "caret counts characters, not bytes";
  // Removes a whole character, which is three bytes in UTF-8, not the last byte.
  Key(ui, KeyCode::Backspace);
  EXPECT_EQ(f.field->text(), "Hello你");
  // The composition left no entry: the field reports a change when its own text changes, not when
  // the displayed text does.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"Helo", "Hello", "Hello你好", "Hello你"}));

  // Return raises submit as well as end of edit, and gives up the focus.
  Key(ui, KeyCode::Return);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.submits, std::vector<std::string>{"Hello你"});
  EXPECT_EQ(f.ends, std::vector<std::string>{"Hello你"});
  EXPECT_EQ(f.focusLost, 1);
  Type(ui, "x");
  EXPECT_EQ(f.field->text(), "Hello你") << "no typing without focus";
}

TEST(InputFieldTest, SelectionClipboardEscapeAndClickingAway) {
  Field f;  // declared first: it outlives the engine, whose teardown still calls its listeners
  UIFixture ui;
  MakeField(ui, f);
  f.field->SetTextWithoutNotify("abc def");
  EXPECT_TRUE(f.changes.empty());
  f.field->Select();  // focus by selection selects everything
  ui.Step();
  EXPECT_EQ(f.field->selectionAnchorPosition(), 0);
  EXPECT_EQ(f.field->selectionFocusPosition(), 7);
  // Home drops the full selection and puts the caret at 0, so two shifted steps select "ab".
  Key(ui, KeyCode::Home);
  Key(ui, KeyCode::RightArrow, {KeyCode::LeftShift});
  Key(ui, KeyCode::RightArrow, {KeyCode::LeftShift});
  Key(ui, KeyCode::C, {KeyCode::LeftControl});
  EXPECT_EQ(Clipboard::text(), "ab");
  // Without this the paste would replace the selected "ab". The caret moves to 7 and the paste
  // appends.
  Key(ui, KeyCode::End);
  Key(ui, KeyCode::V, {KeyCode::LeftControl});
  EXPECT_EQ(f.field->text(), "abc defab");
  Key(ui, KeyCode::Escape);
  EXPECT_EQ(f.field->text(), "abc def") << "escape restores the text from before the edit";
  EXPECT_FALSE(f.field->isFocused());

  ui.Click(200, 120);
  EXPECT_TRUE(f.field->isFocused());
  ui.Click(900, 700);
  EXPECT_FALSE(f.field->isFocused()) << "a press elsewhere ends editing";
  // Escape ended the first edit and the click away the second.
  EXPECT_EQ(f.ends.size(), 2u);
}

TEST(InputFieldTest, ContentTypesLimitsAndReadOnly) {
  Field f;  // declared first: it outlives the engine, whose teardown still calls its listeners
  UIFixture ui;
  // Shows what is dropped while typing. A minus counts only at the front, a second decimal point
  // goes, and a name gets capitals and single spaces. An address loses its second @ and a repeated
  // dot, while standard text keeps even a tab.
  struct Case {
    InputField::ContentType type;
    std::string typed;
    std::string expected;
  } cases[] = {
      {InputField::ContentType::IntegerNumber, "-12-a3", "-123"},
      {InputField::ContentType::DecimalNumber, "3.1.4x", "3.14"},
      {InputField::ContentType::Alphanumeric, "ab_1 ?", "ab1"},
      {InputField::ContentType::Pin, "12ab34", "1234"},
      {InputField::ContentType::Name, "ada  lovelace", "Ada Lovelace"},
      {InputField::ContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
      {InputField::ContentType::Standard, "tab\there", "tab\there"},
  };
  MakeField(ui, f);
  for (const auto& c : cases) {
    f.field->contentType = c.type;
    // Each case starts from an empty field and a new edit, so neither text nor focus carries over
    // from the content type before.
    f.field->SetTextWithoutNotify("");
    f.field->ActivateInputField();
    Type(ui, c.typed);
    EXPECT_EQ(f.field->text(), c.expected) << c.typed;
    f.field->DeactivateInputField();
  }
  f.field->contentType = InputField::ContentType::Password;
  f.field->SetTextWithoutNotify("");
  f.field->characterLimit = 4;
  f.field->ActivateInputField();
  Type(ui, "secret");
  EXPECT_EQ(f.field->text(), "secr");
  // The limit cuts the stored text to four characters. The mask exists only in the displayed text,
  // with one asterisk for each character.
  EXPECT_EQ(f.text->text(), "****");
  // Set in the middle of an edit, so the field still has the focus when it ignores both the
  // deletion and the typing.
  f.field->readOnly = true;
  Key(ui, KeyCode::Backspace);
  Type(ui, "x");
  EXPECT_EQ(f.field->text(), "secr");
}

TEST(InputFieldTest, TypingDoesNotNavigateAway) {
  Field a, b;  // outlives the fixture, whose teardown still ends the edit
  UIFixture ui;
  MakeField(ui, a, 100);
  MakeField(ui, b, 200);
  a.field->Select();
  ui.Step();
  Key(ui, KeyCode::DownArrow);
  EXPECT_EQ(ui.eventSystem->currentSelectedGameObject(), &a.field->gameObject());
}

struct DropdownSetup {
  Dropdown* dropdown;
  Text* caption;
};

// Builds the dropdown by hand, including the template that its list is made from. The returned
// pointers refer to components of the fixture's engine and are not owned by the caller.
DropdownSetup MakeDropdown(UIFixture& ui) {
  auto& r = ui.Rect("dropdown", 100, 500, 200, 40);
  r.gameObject().AddComponent<Image>();
  auto* dd = r.gameObject().AddComponent<Dropdown>();
  auto& cap = ui.Rect("label", 10, 0, 180, 40, &r);
  auto* caption = cap.gameObject().AddComponent<Text>();
  dd->captionText = caption;
  // Template below the dropdown: list > viewport > content > item (toggle) > label.
  auto& templ = ui.Rect("Template", 0, 0, 200, 160, &r);
  // Anchored to the dropdown's bottom edge with the pivot at its own top, the template hangs
  // below. A zero width delta makes it as wide as the dropdown.
  templ.set_anchorMin({0, 0});
  templ.set_anchorMax({1, 0});
  templ.set_pivot({0.5f, 1});
  templ.set_sizeDelta({0, 160});
  templ.set_anchoredPosition({0, 0});
  templ.gameObject().AddComponent<Image>();
  auto* scroll = templ.gameObject().AddComponent<ScrollRect>();
  auto& viewport = ui.Rect("Viewport", 0, 0, 200, 160, &templ);
  // The minimum anchor is still (0, 0) from the helper, so this stretches the viewport over the
  // template.
  viewport.set_anchorMax({1, 1});
  viewport.set_sizeDelta({0, 0});
  viewport.gameObject().AddComponent<RectMask2D>();
  auto& content = ui.Rect("Content", 0, 0, 200, 40, &viewport);
  // Pinned to the top of the viewport, so extra height extends the content downwards.
  content.set_anchorMin({0, 1});
  content.set_anchorMax({1, 1});
  content.set_pivot({0.5f, 1});
  content.set_sizeDelta({0, 40});
  content.set_anchoredPosition({0, 0});
  auto& item = ui.Rect("Item", 0, 0, 200, 40, &content);
  item.set_anchorMin({0, 1});
  item.set_anchorMax({1, 1});
  item.set_pivot({0.5f, 1});
  item.set_sizeDelta({0, 40});
  item.set_anchoredPosition({0, 0});
  item.gameObject().AddComponent<Image>();
  item.gameObject().AddComponent<Toggle>();
  auto& itemLabel = ui.Rect("Item Label", 10, 0, 180, 40, &item);
  dd->itemText = itemLabel.gameObject().AddComponent<Text>();
  scroll->content = &content;
  scroll->viewport = &viewport;
  scroll->horizontal = false;
  dd->templateRect = &templ;
  dd->AddOptions({"MusicXML", "Compressed MusicXML", "MIDI"});
  ui.Step();
  return {dd, caption};
}

TEST(DropdownTest, OpensAListChoosesAnItemAndClosesOnTheBlocker) {
  UIFixture ui;
  auto [dd, caption] = MakeDropdown(ui);
  std::vector<int> values;
  dd->onValueChanged.AddListener([&](int v) { values.push_back(v); });
  EXPECT_EQ(caption->text(), "MusicXML");
  EXPECT_FALSE(dd->templateRect->gameObject().activeSelf());

  ui.Click(150, 520);
  ASSERT_TRUE(dd->IsExpanded());
  // Twenty frames are a third of a second on the fixture's clock, which gives the opened list time
  // to settle.
  ui.Step(20);
  auto items = dd->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0]->isOn());
  EXPECT_EQ(items[1]->gameObject().GetComponentInChildren<Text>()->text(), "Compressed MusicXML");
  // The list is 3 x 40 below the dropdown (it shrank from 160); its second item sits at 420..460.
  auto corners = dynamic_cast<RectTransform&>(items[1]->transform()).GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 420, 0.01f);
  ui.Click(150, 440);
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(values, std::vector<int>{1});
  EXPECT_EQ(caption->text(), "Compressed MusicXML");
  ui.Step();
  EXPECT_FALSE(dd->IsExpanded());

  ui.Click(150, 520);
  ASSERT_TRUE(dd->IsExpanded());
  ui.Step();
  ui.Click(1000, 700);  // the blocker
  ui.Step();
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(values, std::vector<int>{1});
  // The caption follows the new value although the listener isn't called, so the count stays at 1.
  dd->SetValueWithoutNotify(2);
  EXPECT_EQ(caption->text(), "MIDI");
  EXPECT_EQ(values.size(), 1u);
}

TEST(EventTriggerTest, CallsTheEntriesOfTheEventType) {
  UIFixture ui;
  auto& r = ui.Rect("blocker", 0, 0, 200, 200);
  r.gameObject().AddComponent<ui_test::Plain>();
  auto* trigger = r.gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> calls;
  // Entries receive the base event type. The cast to a reference throws if the event isn't a
  // pointer event.
  trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData& e) {
    calls.push_back("click" + std::to_string(static_cast<int>(dynamic_cast<PointerEventData&>(e).button)));
  });
  trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData&) { calls.push_back("down"); });
  trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData&) { calls.push_back("second"); });
  ui.Step();
  ui.Click(50, 50);
  // The two click entries run in the order they were added, after the press that came a frame
  // earlier.
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "click0", "second"}));
}

}  // namespace
