#pragma once

#include <string>

#include "framework/dialogs/Dialog.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace melodeck {

// An acceptance box: the confirm button works only while the check box is ticked, and nothing
// but confirming ends it.
class AcceptDialog : public Dialog {
 public:
  static AcceptDialog* Create(const std::string& path, const std::string& titleText, const std::string& acceptText,
                              const std::string& link, const Action& onConfirm = {});

  AcceptDialog() { SetDestroyOnEnd(true); }
  void Awake() override;
  void Cancel() override {}
  virtual void OnToggleValueChanged(bool value);

  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> acceptText;
  engine::Ref<engine::Text> linkText;
};

}  // namespace melodeck
