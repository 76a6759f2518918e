#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace melodeck {

// One row of a side menu: a button over the whole row with an icon and a label.
class SideMenuEntry : public engine::Component {
 public:
  SideMenuEntry() { receivesUpdates_ = false; }

  engine::Ref<engine::Button> MainButton;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Button> IconButton;
  engine::Ref<engine::Text> Label;
  engine::Ref<engine::Button> LabelButton;
};

}  // namespace melodeck
