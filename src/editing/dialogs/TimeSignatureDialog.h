/*
 * Declares a dialog whose caller opens it with Create and reads the two chosen numbers back from
 * the dialog, since onConfirm is a plain Action.
 */
#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class NumberSpinner;

// Asks for a time signature: beats per measure and the beat unit.
class TimeSignatureDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Time Signature Dialog";

  static TimeSignatureDialog* Create(const Action& onConfirm, int upperStartValue, int lowerStartValue);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  [[nodiscard]] int UpperNumber() const;
  [[nodiscard]] int LowerNumber() const;
  [[nodiscard]] NumberSpinner* upperSpinner() const { return upperSpinner_.get(); }
  [[nodiscard]] NumberSpinner* lowerSpinner() const { return lowerSpinner_.get(); }

 private:
  // Both are empty on the template and filled by Create; until then UpperNumber and LowerNumber
  // return 0.
  engine::Ref<NumberSpinner> upperSpinner_;
  engine::Ref<NumberSpinner> lowerSpinner_;
};

}  // namespace melodeck
