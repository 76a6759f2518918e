#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

// Draws an input field's selection and caret; made by the field beside its text.
class InputFieldCaret : public Graphic {
 public:
  InputFieldCaret() { set_raycastTarget(false); }
  Ref<InputField> field;
  void PopulateMesh(UIMesh& mesh) const override;
};

}  // namespace engine
