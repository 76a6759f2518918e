#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace melodeck {

// One row of the language dialog: the language's flag, its native name and the row's button.
class LanguageView : public engine::Component {
 public:
  LanguageView() { receivesUpdates_ = false; }
  void OnCloned(const engine::CloneMap& map) override;

  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Button> Button;
};

}  // namespace melodeck
