#pragma once

#include <memory>

#include "editing/dialogs/instruments/InstrumentFamily.h"

namespace engine {
class Sprite;
}

namespace melodeck {

// Draws the picture of an instrument family: a tinted rounded tile with a simple drawing of a
// typical instrument of the family.
class InstrumentFamilyPictures {
 public:
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Draw(InstrumentFamily family, int size);
};

}  // namespace melodeck
