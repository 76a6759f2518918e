#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "score/KeySignature.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class Measure;
class NumberSpinner;
class SheetPreview;
class TextSpinner;

// Asks for a key signature (mode and number of sharps or flats) and whether to transpose the
// notes with it, showing the key's name and a preview measure.
class KeySignatureDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Key Signature Dialog";
  // The transpose switch's last state, for the program's run.
  static inline bool doTranspose = true;

  static KeySignatureDialog* Create(const Action& onConfirm, const Measure& measure);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  [[nodiscard]] KeySignatureMode Mode() const;
  // -7 to 7.
  [[nodiscard]] int Fifths() const;
  [[nodiscard]] bool DoTranspose() const { return doTranspose; }
  [[nodiscard]] TextSpinner* modeSpinner() const { return modeSpinner_.get(); }
  [[nodiscard]] NumberSpinner* fifthsSpinner() const { return fifthsSpinner_.get(); }

  void OnTransposeToggleClick(bool isOn);
  void Awake() override;

  engine::Ref<engine::Text> keySignatureFullName;
  engine::Ref<AwesomeToggle> transposeToggle;
  engine::Ref<SheetPreview> sheetPreview;

 private:
  // Shows the working key's name and draws it in the preview.
  void ShowKeySignature();

  engine::Ref<TextSpinner> modeSpinner_;
  engine::Ref<NumberSpinner> fifthsSpinner_;
  KeySignature keySignature_;
};

}  // namespace melodeck
