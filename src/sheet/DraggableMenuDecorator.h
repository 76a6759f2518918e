#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DecoratorType.h"
#include "sheet/DraggableMenuFigure.h"

namespace melodeck {

// A decorator of the library (sharp, flat, natural, dot, slur) and the alteration it stands for.
class DraggableMenuDecorator : public DraggableMenuFigure {
 public:
  engine::Ref<DecoratorObject> Decorator;

  [[nodiscard]] DecoratorType Type() const { return type_; }
  // Also sets Alter: +1 for a sharp, -1 for a flat, 0 for a natural, none otherwise.
  void SetType(DecoratorType type) {
    type_ = type;
    switch (type) {
      case DecoratorType::Sharp: alter_ = 1; break;
      case DecoratorType::Flat: alter_ = -1; break;
      case DecoratorType::Natural: alter_ = 0; break;
      default: alter_.reset(); break;
    }
  }
  [[nodiscard]] std::optional<int> Alter() const { return alter_; }

 private:
  DecoratorType type_ = DecoratorType::Sharp;
  std::optional<int> alter_ = 1;
};

}  // namespace melodeck
