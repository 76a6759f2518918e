#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "score/TupletType.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class TextSpinner;

// Asks which tuplet to make, from the duplet to the nonuplet; opens on the triplet.
class TupletDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Tuplet Dialog";

  static TupletDialog* Create(const Action& onConfirm);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  [[nodiscard]] TupletType Tuplet() const;
  [[nodiscard]] TextSpinner* spinner() const { return spinner_.get(); }

 private:
  engine::Ref<TextSpinner> spinner_;
  // The tuplet type of spinner index 0.
  int initialValue_ = static_cast<int>(TupletType::Duplet);
};

}  // namespace melodeck
