#pragma once

#include <memory>

#include "editing/dialogs/instruments/InstrumentFamily.h"

namespace engine {
class Sprite;
}

namespace melodeck {

// The picture of one instrument family.
struct InstrumentFamilySprite {
  InstrumentFamily Family = InstrumentFamily::Piano;
  std::shared_ptr<engine::Sprite> Sprite;
};

}  // namespace melodeck
