#pragma once

#include "engine/core/Ref.h"
#include "framework/CallbackList.h"
#include "framework/dialogs/AcceptDialog.h"
#include "framework/screen/ScreenManager.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;

// Asks to accept the privacy policy: the confirm button shows only while the accept switch is on.
// Its frame widens with the screen's aspect ratio, from 480 on a square screen to 600 at 16:9.
class PrivacyPolicyDialog : public AcceptDialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Privacy Policy Dialog";
  static constexpr float NarrowWidth = 480, WideWidth = 600;

  static PrivacyPolicyDialog* Create(const Action& onConfirm);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);
  // 480 + 120 t with t the aspect ratio's way from 1:1 to 16:9, kept within 480..600.
  [[nodiscard]] static float FrameWidth(float aspectRatio);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnToggleValueChanged(bool value) override;

  engine::Ref<AwesomeToggle> awesomeToggle;
  engine::Ref<engine::RectTransform> dialogWrapper;

 private:
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
  void AdaptWidth(float aspectRatio);
};

}  // namespace melodeck
