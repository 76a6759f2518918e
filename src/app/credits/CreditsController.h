#pragma once

#include <functional>
#include <string>

#include "app/credits/CreditsItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

class CreditsScroller;

// The credits overlay: one long text built from the credit items, scrolling up by itself at 50
// units a second; a drag pauses it, and reaching the end closes the overlay.
class CreditsController : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Credits";
  static constexpr const char* TextColor = "#1E1E1E";
  static constexpr float LineSpacing = 10;
  static constexpr float ScrollSpeed = 50;

  // The overlay's template.
  static engine::GameObject* BuildTemplate(engine::Transform* parent);
  // The built-in list, in the current language.
  [[nodiscard]] static CreditsItems getCreditsStructure();
  // Rich text of the items, one line each ("<size=15>...</size>").
  [[nodiscard]] static std::string buildCreditsText(const CreditsItems& items);

  void Start() override;

  engine::Ref<CreditsScroller> creditsScroller;
  engine::Ref<engine::Text> scrollContent;
  engine::RoutineHandle routine;
  // Normalised scroll per second of game time.
  float scrollDelta = 0;
  // Read by nothing.
  float scrollRateConst = 0;
  std::function<void()> OnBackButtonClick;

 private:
  engine::Routine StartRoutine_();
  engine::Routine ScrollStep();
  void StopScrolling();
  void StartScrolling();
};

}  // namespace melodeck
