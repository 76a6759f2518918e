/*
 * Checks two spinners that step a value by plus and minus buttons, one over a range of numbers and
 * one over a list of texts. Presses are made by calling the button handlers or by simulated mouse,
 * and StepFor advances time to trigger the repeats of a held button. The reported values are
 * collected in a vector, which tests clear before the part they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/TextSpinner.h"
#include "framework/ui/WidgetTestSupport.h"

using melodeck::NumberSpinner;
using melodeck::TextSpinner;

namespace {

class NumberSpinnerTest : public ::testing::Test {
 protected:
  // Builds the spinner with its parts wired before construction ends, then sets it to 10 in the
  // range 1 to 12. The plus button covers x 260 to 300 and y 100 to 140 on screen, which is where
  // the mouse test aims.
  NumberSpinnerTest() {
    engine::Engine::Instance().BeginConstruction();
    auto& root = w.ui.Rect("spinner", 100, 100, 200, 40);
    auto& field = w.ui.Rect("field", 40, 0, 120, 40, &root);
    auto* label = w.ui.Rect("label", 0, 0, 120, 40, &field).gameObject().AddComponent<engine::Text>();
    input = field.gameObject().AddComponent<engine::InputField>();
    input->textComponent = label;
    spinner = root.gameObject().AddComponent<NumberSpinner>();
    spinner->numberInputText = input;
    spinner->plusButton = &w.ui.Rect("plus", 160, 0, 40, 40, &root).gameObject();
    spinner->minusButton = &w.ui.Rect("minus", 0, 0, 40, 40, &root).gameObject();
    spinner->plusButton->AddComponent<engine::Image>();
    spinner->minusButton->AddComponent<engine::Image>();
    engine::Engine::Instance().EndConstruction();
    spinner->OnValueChanged = [this](int v) { values.push_back(v); };
    spinner->Setup(10, 1, 12);
    // Drops whatever Setup reported, so each test starts with an empty list.
    values.clear();
  }

  widget_test::WidgetFixture w;
  engine::InputField* input = nullptr;
  NumberSpinner* spinner = nullptr;
  std::vector<int> values;
};

TEST_F(NumberSpinnerTest, ASinglePressAtABoundWrapsButHoldingStopsThere) {
  // No time passes between down and up, so each pair is one step: 12 wraps to 1, and 1 wraps back
  // to 12.
  spinner->SetCurrentNumber(12);
  spinner->OnPlusButtonDown();
  spinner->OnPlusButtonUp();
  EXPECT_EQ(spinner->CurrentNumber(), 1);
  spinner->OnMinusButtonDown();
  spinner->OnMinusButtonUp();
  EXPECT_EQ(spinner->CurrentNumber(), 12);

  spinner->SetCurrentNumber(10);
  values.clear();
  w.ui.MoveMouse(280, 120);  // over the plus button
  w.ui.Press();
  EXPECT_EQ(values, (std::vector<int>{11}));
  // 27 frames, just short of the half second at which repeating starts. The next 6 frames cross it
  // and bring the step to 12.
  w.StepFor(0.45f);
  EXPECT_EQ(values.size(), 1u);
  w.StepFor(0.1f);
  EXPECT_EQ(values, (std::vector<int>{11, 12}));
  w.StepFor(1.0f);
  EXPECT_EQ(values, (std::vector<int>{11, 12}));  // held at the maximum: no wrap
  w.ui.Release();
  EXPECT_EQ(input->text(), "12");
}

TEST_F(NumberSpinnerTest, HoldingRepeatsEveryTwentiethOfASecondAfterHalfASecond) {
  // A start of 50 leaves room for all the steps of one second without meeting a bound, where
  // holding would stop.
  spinner->Setup(50, 1, 100);
  values.clear();
  spinner->OnMinusButtonDown();
  w.StepFor(1.0f);
  spinner->OnMinusButtonUp();
  // At once, at 0.5 s, then every 0.05 s (rounded up to whole frames of 1/60 s).
  ASSERT_GE(values.size(), 8u);
  // At most one step at once, one at 0.5 s and ten more up to 1.0 s, so 12. If each interval takes
  // 4 frames instead of 3, about 9 remain, hence the range.
  EXPECT_LE(values.size(), 12u);
  EXPECT_EQ(values.front(), 49);
  const size_t count = values.size();
  w.StepFor(0.5f);
  EXPECT_EQ(values.size(), count);
}

TEST_F(NumberSpinnerTest, TypedValuesAreTruncatedClampedOrRefused) {
  // Numbers beyond the range of int, and infinity, must be clamped before conversion, since
  // converting them directly is undefined. NaN, empty text and text with trailing letters are
  // refused whole, while blanks around a number are accepted.
  const struct {
    const char* typed;
    int expected;
    const char* shown;
  } cases[] = {{"7.9", 7, "7"},   {"-3.7", 1, "1"},   {"40", 12, "12"},   {"1e300", 12, "12"}, {"-1e300", 1, "1"},
               {"abc", 5, "5"},   {"nan", 5, "5"},    {"", 5, "5"},       {" 8 ", 8, "8"},     {"9abc", 5, "5"},
               {"inf", 12, "12"}, {"+11", 11, "11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // No accepted entry ends at 5, so finding 5 afterwards means that the text was refused.
    spinner->SetCurrentNumber(5);
    input->SetTextWithoutNotify(c.typed);
    std::vector<std::pair<int, int>> ended;
    spinner->OnNumberEndEditEnd = [&](int a, int b) { ended.emplace_back(a, b); };
    spinner->OnNumberEndEdit(c.typed);
    EXPECT_EQ(spinner->CurrentNumber(), c.expected);
    EXPECT_EQ(input->text(), c.shown);
    // Exactly one report per edit, also when the text was refused.
    EXPECT_EQ(ended, (std::vector<std::pair<int, int>>{{c.expected, 0}}));
  }
}

TEST_F(NumberSpinnerTest, FiltersAndFormattersShapeTheShownValue) {
  // Rounds odd numbers up. The result is not clamped again, so 11 becomes 12 although the maximum
  // is 11.
  auto even = [](int v) { return v % 2 == 0 ? v : v + 1; };
  spinner->Setup(3, 1, 11, {}, {}, even);
  EXPECT_EQ(spinner->CurrentNumber(), 4);
  spinner->SetCurrentNumber(11);
  EXPECT_EQ(spinner->CurrentNumber(), 12);  // above the maximum, stored as it comes

  // The formatter's text is shown in place of the plain number, and with this setup the field
  // takes no typing.
  spinner->Setup(2, 1, 12, {}, {}, {}, [](int v) { return std::to_string(v) + "/4"; }, melodeck::SpinnerButtons::Arrows);
  EXPECT_EQ(input->text(), "2/4");
  EXPECT_TRUE(input->readOnly);
  EXPECT_FALSE(input->interactable());
  EXPECT_FALSE(spinner->plusButton->activeSelf());
}

TEST(TextSpinnerTest, StepsWrapAtBothEndsAndHoldingRepeats) {
  widget_test::WidgetFixture w;
  auto& root = w.ui.Rect("spinner", 0, 0, 200, 40);
  auto* text = w.ui.Rect("text", 40, 0, 120, 40, &root).gameObject().AddComponent<engine::Text>();
  auto* spinner = root.gameObject().AddComponent<TextSpinner>();
  spinner->spinnerText = text;
  std::vector<int> values;
  spinner->OnValueChanged = [&](int i) { values.push_back(i); };
  spinner->Setup(2, {"treble", "bass", "alto"});
  EXPECT_EQ(text->text(), "alto");
  spinner->OnPlusButtonDown();
  spinner->OnPlusButtonUp();
  EXPECT_EQ(spinner->CurrentIndex(), 0);
  spinner->OnMinusButtonDown();
  spinner->OnMinusButtonUp();
  EXPECT_EQ(spinner->CurrentIndex(), 2);
  // getNextStringValue wraps an index one past either end without moving the spinner, whereas
  // SetCurrentIndex refuses such an index.
  EXPECT_EQ(spinner->getNextStringValue(-1), 2);
  EXPECT_EQ(spinner->getNextStringValue(3), 0);
  EXPECT_THROW(spinner->SetCurrentIndex(3), std::out_of_range);

  values.clear();
  // Starting from index 2, the press gives 0 and the repeats from 0.5 s on give 1, 2 and 0, so the
  // fourth value is 0 again.
  spinner->OnPlusButtonDown();
  w.StepFor(0.7f);
  spinner->OnPlusButtonUp();
  EXPECT_GE(values.size(), 4u);  // keeps going round the list
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[3], 0);
}

}  // namespace
