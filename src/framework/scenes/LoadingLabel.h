#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// Shows the translation of "loading" in its text whenever it is enabled with a language loaded.
class LoadingLabel : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace melodeck
