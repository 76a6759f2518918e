#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "score/ClefType.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class Measure;
class NumberSpinner;
class SheetPreview;
class TextSpinner;

// Asks for a clef and its octave change, with a preview measure that follows the choice.
class ClefDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Clef Dialog";

  static ClefDialog* Create(const Action& onConfirm, const Measure& measure);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  [[nodiscard]] ClefType Clef() const;
  // -1, 0 or 1.
  [[nodiscard]] int OctaveChange() const;
  [[nodiscard]] TextSpinner* clefTypeSpinner() const { return clefTypeSpinner_.get(); }
  [[nodiscard]] NumberSpinner* octaveChangeSpinner() const { return octaveChangeSpinner_.get(); }

  engine::Ref<SheetPreview> sheetPreview;

 private:
  void UpdatePreview();

  engine::Ref<TextSpinner> clefTypeSpinner_;
  engine::Ref<NumberSpinner> octaveChangeSpinner_;
  // The clef type of spinner index 0.
  int initialValue_ = 1;
};

}  // namespace melodeck
