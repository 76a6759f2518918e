#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace melodeck {

// Shows one of two scene objects by the language the scene starts in: the Chinese one for
// Simplified Chinese, the normal one otherwise. A later language change swaps nothing.
class ObjectReplacerBasedOnLanguage : public engine::Component {
 public:
  engine::Ref<engine::GameObject> normalObject;
  engine::Ref<engine::GameObject> chineseObject;

  void Start() override;
};

}  // namespace melodeck
