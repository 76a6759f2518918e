#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "io/common/ExportType.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace melodeck {

// Asks which kind of file to export to: one button per export type; a click reports the type
// and confirms the dialog.
class ExportChoiceDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Export Choice Dialog";

  static ExportChoiceDialog* Create(const std::function<void(ExportType)>& onExportOptionClicked, const Action& onConfirm,
                                    const Action& onCancel);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // Button i stands for the export type of value i.
  std::vector<engine::Ref<engine::Button>> exportChoiceButtons;

 private:
  void OnExportChoice(int index);

  std::function<void(ExportType)> onExportOptionClicked_;
};

}  // namespace melodeck
