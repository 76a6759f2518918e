#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "io/filebrowser/SortType.h"

namespace melodeck {

// Shows a sort on an arrow and its spacer, as header columns and their draggable copy do.
class SortArrow {
 public:
  // False (after logging) for a value that is no sort; the arrow is then hidden.
  static bool Show(SortType sort, const engine::Ref<engine::Image>& arrow, const engine::Ref<engine::GameObject>& spacer);
};

}  // namespace melodeck
