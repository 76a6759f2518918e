#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class NumberSpinner;

// Asks for a tempo in quarter notes per minute.
class TempoDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Tempo Dialog";

  // The start value is the tempo truncated toward zero.
  static TempoDialog* Create(const Action& onConfirm, float tempoStartValue);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  [[nodiscard]] int Bpm() const;
  [[nodiscard]] NumberSpinner* tempoSpinner() const { return tempoSpinner_.get(); }

 private:
  engine::Ref<NumberSpinner> tempoSpinner_;
};

}  // namespace melodeck
