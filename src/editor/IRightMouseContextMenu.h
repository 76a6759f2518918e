#pragma once

#include "engine/math/Vector3.h"

namespace melodeck {

// The editing popup that a right click opens at a position of the UI world; its objects carry
// the tag "Context Menu".
class IRightMouseContextMenu {
 public:
  static constexpr const char* kTag = "Context Menu";

  virtual ~IRightMouseContextMenu() = default;
  virtual void Show(engine::Vector3 position) = 0;
  virtual void Hide() = 0;
  [[nodiscard]] virtual bool IsContextMenuOpen() const = 0;
};

}  // namespace melodeck
