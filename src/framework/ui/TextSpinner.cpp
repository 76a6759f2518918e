/*
 * Keeps an index into a list of strings and shows the chosen one. Pressing either button takes one
 * step at once and starts a routine that, after a delay, repeats the step until the button is
 * released. Both buttons share one routine handle, so a new press replaces a repeat that is still
 * running.
 */
#include "framework/ui/TextSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "framework/ui/SpinnerButtonBinding.h"

namespace melodeck {

void TextSpinner::Awake() {
  engine::Ref<TextSpinner> self(this);
  BindSpinnerButton(
      plusButton.get(), [self] { if (self) self->OnPlusButtonDown(); }, [self] { if (self) self->stopFastValueChange(); });
  BindSpinnerButton(
      minusButton.get(), [self] { if (self) self->OnMinusButtonDown(); }, [self] { if (self) self->stopFastValueChange(); });
}

void TextSpinner::Setup(int startValue, std::vector<std::string> stringArray, Step incrementFunction, Step decrementFunction) {
  stringArray_ = std::move(stringArray);
  transform().set_localScale(engine::Vector3::one());
  incrementFunction_ = incrementFunction ? std::move(incrementFunction) : [](int v) { return v + 1; };
  decrementFunction_ = decrementFunction ? std::move(decrementFunction) : [](int v) { return v - 1; };
  // Comes last because it reads the strings stored above; it also reports the start value through
  // OnValueChanged.
  SetCurrentIndex(startValue);
}

void TextSpinner::SetCurrentIndex(int index) {
  // An invalid index throws here, before the index, the text or the listener is touched.
  const std::string& text = stringArray_.at(static_cast<size_t>(index));
  currentIndex_ = index;
  if (spinnerText) spinnerText->set_text(text);
  if (OnValueChanged) OnValueChanged(index);
}

int TextSpinner::getNextStringValue(int value) const {
  const int count = static_cast<int>(stringArray_.size());
  if (count == 0 || (value >= 0 && value < count)) return value;
  // C++ keeps the dividend's sign in %, hence the added count: with 5 texts, -1 gives -1 + 5 = 4,
  // and 5 gives 0.
  return ((value % count) + count) % count;
}

void TextSpinner::StepBy(bool plus) {
  if (stringArray_.empty()) return;
  SetCurrentIndex(getNextStringValue(plus ? incrementFunction_(currentIndex_) : decrementFunction_(currentIndex_)));
}

void TextSpinner::OnPlusButtonDown() {
  StepBy(true);
  stopFastValueChange();
  fastValueChangeRoutine_ = StartRoutine(FastValueChange(this, true));
}

void TextSpinner::OnMinusButtonDown() {
  StepBy(false);
  stopFastValueChange();
  fastValueChangeRoutine_ = StartRoutine(FastValueChange(this, false));
}

void TextSpinner::stopFastValueChange() {
  if (fastValueChangeRoutine_.valid()) StopRoutine(fastValueChangeRoutine_);
  fastValueChangeRoutine_ = {};
}

engine::Routine TextSpinner::FastValueChange(engine::Ref<TextSpinner> self, bool plus) {
  co_yield engine::EngineService::Wait(self->startingDelayForFastValueChange);
  // The reference is tested again after each wait, as the spinner may be gone by then.
  while (self) {
    self->StepBy(plus);
    co_yield engine::EngineService::Wait(0.05f);
  }
}

}  // namespace melodeck
