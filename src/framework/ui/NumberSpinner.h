#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace melodeck {

// Which buttons a number spinner shows.
enum class SpinnerButtons { PlusMinus, Arrows };

// Chooses an integer between bounds with plus and minus (or left and right arrow) buttons, held
// to repeat, and a typed value. A single step past a bound wraps to the other; holding stops at
// the bound.
class NumberSpinner : public engine::Component {
 public:
  using Step = std::function<int(int)>;

  engine::Ref<engine::InputField> numberInputText;
  float startingDelayForFastValueChange = 0.5f;
  engine::Ref<engine::GameObject> minusButton;
  engine::Ref<engine::GameObject> plusButton;
  engine::Ref<engine::GameObject> leftButton;
  engine::Ref<engine::GameObject> rightButton;
  std::function<void(int)> OnValueChanged = [](int) {};
  std::function<void(int, int)> OnNumberEndEditEnd = [](int, int) {};

  // Missing step functions count by one.
  void Setup(int startValue, int minValue, int maxValue, Step incrementFunction = {}, Step decrementFunction = {},
             Step filterValueFunction = {}, std::function<std::string(int)> numberToStringFunction = {},
             SpinnerButtons buttons = SpinnerButtons::PlusMinus);

  [[nodiscard]] int CurrentNumber() const { return currentNumber_; }
  // Clamps to the bounds, then applies the filter (not clamped again), shows and reports it.
  void SetCurrentNumber(int value);
  // End of typing: a number is truncated toward zero and clamped (in double precision); anything
  // else, NaN included, restores the shown text.
  void OnNumberEndEdit(const std::string& text);

  void OnPlusButtonDown();
  void OnMinusButtonDown();
  void OnPlusButtonUp() { StopFastValueChange(); }
  void OnMinusButtonUp() { StopFastValueChange(); }
  void StopFastValueChange();

  [[nodiscard]] int minValue() const { return minValue_; }
  [[nodiscard]] int maxValue() const { return maxValue_; }

  void Awake() override;

 private:
  void StepBy(bool plus);
  void ShowText();
  static engine::Routine FastValueChange(engine::Ref<NumberSpinner> self, bool plus);

  int currentNumber_ = 0;
  engine::RoutineHandle fastValueChangeRoutine_;
  Step incrementFunction_ = [](int v) { return v + 1; };
  Step decrementFunction_ = [](int v) { return v - 1; };
  Step filterValueFunction_;
  std::function<std::string(int)> numberToStringFunction_;
  int minValue_ = 1;
  int maxValue_ = 12;
};

}  // namespace melodeck
