#pragma once

#include "engine/core/Component.h"
#include "sheet/DecoratorType.h"

namespace melodeck {

// One sharp, flat or natural of a key signature.
class KeySignatureDecorator : public engine::Component {
 public:
  DecoratorType Type = DecoratorType::Sharp;

  KeySignatureDecorator() { receivesUpdates_ = false; }
};

}  // namespace melodeck
