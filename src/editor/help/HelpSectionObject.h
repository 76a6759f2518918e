#pragma once

#include <optional>
#include <vector>

#include "editor/help/HelpSection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

namespace melodeck {

// One section of the help browser on screen: a header (arrow and title) that expands and
// collapses the section, the body in a container of its own, and the subsection objects below.
class HelpSectionObject : public engine::Component {
 public:
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Body;
  engine::Ref<engine::GameObject> BodyContainer;
  engine::Ref<engine::RectTransform> ButtonImage;
  engine::Ref<engine::Button> HeaderButton;
  engine::Ref<engine::VerticalLayoutGroup> VerticalLayout;
  std::optional<std::vector<engine::Ref<HelpSectionObject>>> SubSections;
  HelpSection helpSection;

  void Awake() override;
  void OnButtonPress();
  void ChangeSectionState(bool state);
  [[nodiscard]] bool IsSectionActivated() const { return isActivated_; }

 private:
  bool isActivated_ = false;
};

}  // namespace melodeck
