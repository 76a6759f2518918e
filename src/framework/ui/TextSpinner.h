#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace melodeck {

// Chooses one of a list of texts with plus and minus buttons, held to repeat; steps wrap
// around at both ends.
class TextSpinner : public engine::Component {
 public:
  using Step = std::function<int(int)>;

  engine::Ref<engine::Text> spinnerText;
  float startingDelayForFastValueChange = 0.5f;
  engine::Ref<engine::GameObject> minusButton;
  engine::Ref<engine::GameObject> plusButton;
  std::function<void(int)> OnValueChanged = [](int) {};

  // Missing step functions count by one.
  void Setup(int startValue, std::vector<std::string> stringArray, Step incrementFunction = {}, Step decrementFunction = {});

  [[nodiscard]] int CurrentIndex() const { return currentIndex_; }
  // Shows the text at `index` (which must be valid: std::out_of_range otherwise) and reports it.
  void SetCurrentIndex(int index);
  // One step past either end wraps around.
  [[nodiscard]] int getNextStringValue(int value) const;
  [[nodiscard]] const std::vector<std::string>& stringArray() const { return stringArray_; }

  void OnPlusButtonDown();
  void OnMinusButtonDown();
  void OnPlusButtonUp() { stopFastValueChange(); }
  void OnMinusButtonUp() { stopFastValueChange(); }
  void stopFastValueChange();

  void Awake() override;

 private:
  void StepBy(bool plus);
  static engine::Routine FastValueChange(engine::Ref<TextSpinner> self, bool plus);

  Step incrementFunction_ = [](int v) { return v + 1; };
  Step decrementFunction_ = [](int v) { return v - 1; };
  engine::RoutineHandle fastValueChangeRoutine_;
  int currentIndex_ = 0;
  std::vector<std::string> stringArray_;
};

}  // namespace melodeck
