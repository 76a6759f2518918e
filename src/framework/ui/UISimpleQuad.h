#pragma once

#include "engine/ui/Graphic.h"

namespace melodeck {

// A maskable UI graphic of one quad over its rectangle in its colour.
class UISimpleQuad : public engine::Clonable<UISimpleQuad, engine::Graphic> {
 public:
  void PopulateMesh(engine::UIMesh& mesh) const override;
};

}  // namespace melodeck
