#pragma once

#include <functional>
#include <vector>

#include "editing/contextmenu/RightMouseContextMenuPopupItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/Callback.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace melodeck {

class ContextMenuActions;
class RightMouseContextMenuPopup;

// The sheet editor's right-click menu: the table of entries and the root level, built on the
// first Show and again after a language change. Every leaf hides the whole menu and then runs
// its command on the editor's commands object; each level enables its entries when shown.
//
// The editor sets `contextMenuActions` (its sheet interaction controller's commands object,
// read at click time), `contextMenuParent` (the UI transform the levels go under) and
// `uiCanvas` (the canvas rectangle they stay inside), then calls Show with the pointer's
// position in the UI's world space, Hide on Escape or a press elsewhere, and reads
// IsContextMenuOpen. UI objects of the menu carry the tag "Context Menu".
class RightMouseContextMenu : public engine::Component {
 public:
  using Row = RightMouseContextMenuPopupItemInfo;

  std::function<ContextMenuActions*()> contextMenuActions;
  engine::Ref<engine::Transform> contextMenuParent;
  engine::Ref<engine::RectTransform> uiCanvas;

  RightMouseContextMenu() { receivesUpdates_ = false; }
  void Awake() override;
  void OnDestroy() override;

  void Show(engine::Vector3 worldPosition);
  void Hide();
  [[nodiscard]] bool IsContextMenuOpen() const;
  // The root level; none until the first Show and after a language change.
  [[nodiscard]] RightMouseContextMenuPopup* ContextMenu() const { return contextMenu.get(); }

  // The menu table with the labels of the current language.
  [[nodiscard]] std::vector<Row> BuildRows();

 private:
  void Build();
  void Validate(RightMouseContextMenuPopup& level);
  void OnLanguageChanged();
  // Hides the menu, then runs `command` on the commands object of that moment.
  [[nodiscard]] std::function<void()> HideThenRun(std::function<void(ContextMenuActions&)> command);

  engine::Ref<RightMouseContextMenuPopup> contextMenu;
  Callback<void()> languageHandler_;
};

}  // namespace melodeck
