#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"
#include "score/projects/ProjectMeta.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class Image;
class Text;
}  // namespace engine

namespace melodeck {

// One tile of the projects screen: a project's title, author, last change and colour tag, its
// selection look, and clicks and long presses handed to the screen. A right click, or a click
// with Ctrl held, counts as a long press followed by a click.
class ProjectObject : public engine::Component, public engine::IPointerClickHandler, public engine::IPointerLongPressHandler {
 public:
  enum class SelectionType { Normal = 0, Highlighted = 1, Selected = 2 };

  static constexpr const char* TemplatePath = "Prefabs/Project Tile";
  static constexpr float Width = 220, Height = 128;
  static constexpr const char* MissingText = "--";
  static constexpr engine::Color NormalTint{1, 1, 1, 1};
  static constexpr engine::Color HighlightedTint{1, 0.7f, 0, 0.2f};
  static constexpr engine::Color SelectedTint{1, 0.7f, 0, 1};
  static constexpr float DisabledAlpha = 0.4f;

  ProjectObject() { receivesUpdates_ = false; }
  // A white card: the colour tag along its left edge, title and author on top, the date below.
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  void Setup(const ProjectMeta& projectMeta, std::function<void()> onLongPress, std::function<void()> onButtonClick);
  void SetSelected(SelectionType type);
  void SetAlpha(float alpha);
  void Enable() { SetAlpha(1); }
  void Disable() { SetAlpha(DisabledAlpha); }

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerLongPress(engine::PointerEventData& eventData) override;
  void OnCloned(const engine::CloneMap& map) override;

  // "yyyy-MM-dd\nHH:mm:ss" in local time; "--" for a project without a date.
  [[nodiscard]] static std::string DateText(std::chrono::system_clock::time_point date);

  // Any of them may be missing from the template.
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Author;
  engine::Ref<engine::Text> ModificationDate;
  // Set by nothing.
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Tag;
  // Its target graphic shows the selection look.
  engine::Ref<engine::Button> Button;
  std::function<void()> onLongPress;
  std::function<void()> onButtonClick;
};

}  // namespace melodeck
