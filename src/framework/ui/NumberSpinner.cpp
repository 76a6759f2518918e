/*
 * Holds an integer that button presses, a held button and typed text can change. Accepted changes
 * go through SetCurrentNumber, which clamps, filters, shows and reports the value. A press steps
 * once and starts a repeating routine, and a release stops it. Setup stores the bounds and
 * functions before setting the start value, because that value is already clamped, filtered and
 * formatted with them.
 */
#include "framework/ui/NumberSpinner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "framework/ui/SpinnerButtonBinding.h"

namespace melodeck {

namespace {
// Parses the whole text (blanks around it allowed) as a floating-point number.
bool ParseDouble(const std::string& text, double& value) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(" \t\r\n");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Requiring ptr to reach the end refuses "12abc" instead of reading it as 12.
  return ec == std::errc() && ptr == end;
}
}  // namespace

void NumberSpinner::Awake() {
  engine::Ref<NumberSpinner> self(this);
  auto down = [self](bool plus) {
    return [self, plus] {
      if (!self) return;
      if (plus) self->OnPlusButtonDown();
      else self->OnMinusButtonDown();
    };
  };
  auto up = [self] {
    if (self) self->StopFastValueChange();
  };
  BindSpinnerButton(plusButton.get(), down(true), up);
  BindSpinnerButton(rightButton.get(), down(true), up);
  BindSpinnerButton(minusButton.get(), down(false), up);
  BindSpinnerButton(leftButton.get(), down(false), up);
  if (numberInputText) {
    numberInputText->onEndEdit.AddListener([self](const std::string& text) {
      if (self) self->OnNumberEndEdit(text);
    });
  }
}

void NumberSpinner::Setup(int startValue, int minValue, int maxValue, Step incrementFunction, Step decrementFunction,
                          Step filterValueFunction, std::function<std::string(int)> numberToStringFunction, SpinnerButtons buttons) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  // The fallback keeps the stored function callable, since StepBy invokes it without a check.
  incrementFunction_ = incrementFunction ? std::move(incrementFunction) : [](int v) { return v + 1; };
  decrementFunction_ = decrementFunction ? std::move(decrementFunction) : [](int v) { return v - 1; };
  filterValueFunction_ = std::move(filterValueFunction);
  numberToStringFunction_ = std::move(numberToStringFunction);
  SetCurrentNumber(startValue);
  transform().set_localScale(engine::Vector3::one());
  const bool arrows = buttons == SpinnerButtons::Arrows;
  if (plusButton) plusButton->SetActive(!arrows);
  if (minusButton) minusButton->SetActive(!arrows);
  if (leftButton) leftButton->SetActive(arrows);
  if (rightButton) rightButton->SetActive(arrows);
  // Text from a custom formatter need not read back as a number, so typing is turned off.
  if (numberToStringFunction_ && numberInputText) {
    numberInputText->contentType = engine::InputField::ContentType::Standard;
    numberInputText->readOnly = true;
    numberInputText->transition = engine::Selectable::Transition::None;
    numberInputText->set_interactable(false);
  }
}

void NumberSpinner::SetCurrentNumber(int value) {
  // std::clamp requires its low bound not to exceed its high one, so the bounds are put in order
  // first.
  int v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (filterValueFunction_) v = filterValueFunction_(v);
  currentNumber_ = v;
  ShowText();
  if (OnValueChanged) OnValueChanged(currentNumber_);
}

void NumberSpinner::ShowText() {
  if (!numberInputText) return;
  numberInputText->SetTextWithoutNotify(numberToStringFunction_ ? numberToStringFunction_(currentNumber_)
                                                                : std::to_string(currentNumber_));
}

void NumberSpinner::OnNumberEndEdit(const std::string& text) {
  double typed = 0.0;
  if (ParseDouble(text, typed) && !std::isnan(typed)) {
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    // With bounds 1 and 12, 3.9 becomes 3 and 1e12 becomes 12.
    const double clamped = std::clamp(std::trunc(typed), static_cast<double>(std::min(minValue_, maxValue_)),
                                      static_cast<double>(std::max(minValue_, maxValue_)));
    SetCurrentNumber(static_cast<int>(clamped));
  } else {
    ShowText();
  }
  if (OnNumberEndEditEnd) OnNumberEndEditEnd(currentNumber_, 0);
}

void NumberSpinner::StepBy(bool plus) {
  int v = 0;
  if (plus) {
    v = incrementFunction_(currentNumber_);
    // An overshoot first lands on the bound and wraps only from there: with bounds 1 and 12 and a
    // step of 5, 10 goes to 12, and the next press goes to 1.
    if (v > maxValue_) v = currentNumber_ < maxValue_ ? maxValue_ : minValue_;
  } else {
    v = decrementFunction_(currentNumber_);
    if (v < minValue_) v = currentNumber_ > minValue_ ? minValue_ : maxValue_;
  }
  SetCurrentNumber(v);
}

void NumberSpinner::OnPlusButtonDown() {
  StepBy(true);
  // Ending an earlier repeat first keeps two routines from stepping the number at once.
  StopFastValueChange();
  fastValueChangeRoutine_ = StartRoutine(FastValueChange(this, true));
}

void NumberSpinner::OnMinusButtonDown() {
  StepBy(false);
  StopFastValueChange();
  fastValueChangeRoutine_ = StartRoutine(FastValueChange(this, false));
}

void NumberSpinner::StopFastValueChange() {
  if (fastValueChangeRoutine_.valid()) StopRoutine(fastValueChangeRoutine_);
  fastValueChangeRoutine_ = {};
}

engine::Routine NumberSpinner::FastValueChange(engine::Ref<NumberSpinner> self, bool plus) {
  co_yield engine::EngineService::Wait(self->startingDelayForFastValueChange);
  // The component may be destroyed during a wait, so self is tested again after each one.
  while (self) {
    // Checking before the step makes a hold stop at the bound, where StepBy would wrap.
    if (self->currentNumber_ == (plus ? self->maxValue_ : self->minValue_)) co_return;
    self->StepBy(plus);
    co_yield engine::EngineService::Wait(0.05f);
  }
}

}  // namespace melodeck
