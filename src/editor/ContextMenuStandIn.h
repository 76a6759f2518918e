#pragma once

#include "editor/IRightMouseContextMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

// The popup of the editing commands as far as this build has it: a card at the pointer, inside
// the canvas, that closes on the next press elsewhere; it offers no commands.
class ContextMenuStandIn : public engine::Component, public IRightMouseContextMenu {
 public:
  ContextMenuStandIn() { receivesUpdates_ = false; }

  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::Camera> uiCamera;

  void Show(engine::Vector3 position) override;
  void Hide() override;
  [[nodiscard]] bool IsContextMenuOpen() const override;
  // The UI-world position of the last Show.
  [[nodiscard]] engine::Vector3 ShownAt() const { return shownAt_; }

 private:
  engine::Vector3 shownAt_;
};

}  // namespace melodeck
