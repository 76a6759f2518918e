#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class LocalizedText;

// The quick-start tips of the projects screen and of the score editor, as pages to swipe
// through, with pictures for touch screens or for desktops. On a first visit the screens offer
// a switch that asks not to show them again; the help dialog reopens them without it.
class TipsDialog : public Dialog {
 public:
  enum class TipsType : int32_t { WelcomeTips = 0, MelodeckTips = 1 };

  static constexpr const char* WelcomeTemplatePath = "Dialogs/Starting Tips Dialog - Welcome";
  static constexpr const char* MelodeckTemplatePath = "Dialogs/Starting Tips Dialog - Melodeck";

  // Whether the app runs on a touch device; the platform's answer unless replaced.
  static inline std::function<bool()> isMobilePlatform;

  // Without a dontShowAgain handler the dialog has no switch. On confirm the handler receives
  // the switch's state, after the caller's onConfirm.
  static TipsDialog* Create(TipsType tipsType, const Action& onConfirm, const std::function<void(bool)>& dontShowAgain);
  static engine::GameObject* BuildWelcomeTemplate(engine::Transform* parent);
  static engine::GameObject* BuildMelodeckTemplate(engine::Transform* parent);

  [[nodiscard]] TipsType Type() const { return type_; }

  void Start() override;

  engine::Ref<AwesomeToggle> dontShowAgainToggle;
  engine::Ref<LocalizedText> dontShowAgainText;
  engine::Ref<engine::GameObject> dontShowAgainRow;
  std::vector<engine::Ref<engine::Image>> mobileImages;
  std::vector<engine::Ref<engine::Image>> standaloneImages;

 private:
  static engine::GameObject* BuildTemplate(engine::Transform* parent, TipsType type);

  TipsType type_ = TipsType::WelcomeTips;
  std::function<void(bool)> dontShowAgain_;
};

}  // namespace melodeck
