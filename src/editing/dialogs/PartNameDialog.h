#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace melodeck {

// Edits the full and the abbreviated name of a part.
class PartNameDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Part Name Dialog";

  static PartNameDialog* Create(const std::string& partNameComplete, const std::string& partNameAbbreviated, const Action& onConfirm,
                                const Action& onCancel);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // As typed; the callers trim them.
  [[nodiscard]] std::string PartName() const;
  [[nodiscard]] std::string PartAbbreviatedName() const;

  engine::Ref<engine::InputField> partNameComplete;
  engine::Ref<engine::InputField> partNameAbbreviated;
};

}  // namespace melodeck
