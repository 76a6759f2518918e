#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace melodeck {

class HelpController;

// The help browser: the help sheet as a tree of collapsible sections with a text search, and
// two buttons that show the quick-start tips again.
class HelpDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Help Dialog";
  static constexpr const char* SectionTemplatePath = "Dialogs/Help/Help Section";
  static constexpr const char* HighlightTemplatePath = "Dialogs/Help/Help Highlight";

  static HelpDialog* Create(const Action& onConfirm, const Action& onCancel);
  // Shows or hides the dimming blocker behind the card, whose click cancels the dialog.
  void ClickBlockerSetActive(bool active);
  void ReviewQuickTipsScoreManager();
  void ReviewQuickTipsMelodeck();

  [[nodiscard]] HelpController* Controller() const;

  static void RegisterTemplates();
  static engine::GameObject* BuildTemplate(engine::Transform* parent);
  static engine::GameObject* BuildSectionTemplate(engine::Transform* parent);
  static engine::GameObject* BuildHighlightTemplate(engine::Transform* parent);
};

}  // namespace melodeck
