#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "score/KeySignature.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace melodeck {

class NumberSpinner;

// Asks by how many semitones to transpose, showing the major and minor keys the music would be
// in; the buttons skip 0.
class TransposeDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Transpose Dialog";

  static TransposeDialog* Create(const KeySignature& keySignature, const Action& onConfirm);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // Positive moves up.
  [[nodiscard]] int NSemitonesToTranspose() const;
  [[nodiscard]] NumberSpinner* spinner() const { return spinner_.get(); }

  engine::Ref<engine::Text> keySignatureFullName;

 private:
  void UpdateLabel(int count);

  engine::Ref<NumberSpinner> spinner_;
  int initialSemitone_ = 0;
  KeySignature keySignatureMajor_;
  KeySignature keySignatureMinor_;
};

}  // namespace melodeck
