#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editing/contextmenu/RightMouseContextMenuPopupItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/Callback.h"
#include "framework/screen/ScreenManager.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace melodeck {

class RightMouseContextMenuPopupItem;

// One level of the cascading context menu: a list of entries, some of which open a sub-menu
// beside them after a short rest of the pointer. A level is placed at a world position and kept
// inside the canvas; a sub-menu that would cross the right edge opens on its parent's left side.
class RightMouseContextMenuPopup : public engine::Component, public engine::IPointerEnterHandler {
 public:
  using Row = RightMouseContextMenuPopupItemInfo;
  using ShowCallback = std::function<void(RightMouseContextMenuPopup&)>;
  static constexpr const char* kTemplatePath = "Context Menu/Context Menu Prefab";
  static constexpr const char* kTag = "Context Menu";
  static constexpr engine::Color kDimmedBackground{0.4f, 0.4f, 0.4f, 1};

  // Set in the template: the resource paths of an entry and of a separator line.
  std::string itemTemplate;
  std::string separatorTemplate;
  float delayToShowSubContextMenu = 0.15f;
  float delayToHideSubContextMenu = 0.2f;
  float positionXOffset = 3;

  // A new level under `parent` (it keeps its local layout), placed inside `canvas`.
  static RightMouseContextMenuPopup* Create(const std::vector<Row>& rows, engine::Transform& parent,
                                            engine::RectTransform& canvas, RightMouseContextMenuPopup* parentMenu,
                                            ShowCallback onShow);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Show(engine::Vector3 worldPosition);
  void SetPosition(engine::Vector3 worldPosition);
  void Hide();
  void RestoreColors();
  void DestroySubMenu();
  void SetupRows(const std::vector<Row>& rows);

  [[nodiscard]] const std::vector<engine::Ref<RightMouseContextMenuPopupItem>>& GetPopupItems() const { return menuItems; }
  [[nodiscard]] engine::RectTransform& Transform() const { return *rect_; }
  [[nodiscard]] RightMouseContextMenuPopupItem* SelectedItem() const { return selectedItem_.get(); }
  [[nodiscard]] RightMouseContextMenuPopup* SubMenu() const { return subMenu.get(); }
  [[nodiscard]] RightMouseContextMenuPopup* ParentMenu() const { return parentMenu.get(); }
  [[nodiscard]] bool IsShown() const;
  [[nodiscard]] float Width() const { return thisWidth; }
  [[nodiscard]] float Height() const { return thisHeight; }
  // Pending routines, for the tests of the timings.
  [[nodiscard]] bool IsShowRoutinePending() const { return showRoutine_.valid(); }
  [[nodiscard]] bool IsHideRoutinePending() const { return hideRoutine_.valid(); }

  void OnPointerEnter(engine::PointerEventData& eventData) override;

 private:
  void AddEntry(const Row& row);
  void ComputeSize();
  void OpenSubMenu(RightMouseContextMenuPopupItem& item, const Row& row);
  void PlaceSubMenu();
  void StayOpen(bool dim);
  void StopShowRoutine();
  void StopHideRoutine();
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
  // The canvas's own space: centred, in canvas units.
  [[nodiscard]] engine::Vector2 ToCanvas(engine::Vector3 world) const;
  [[nodiscard]] engine::Vector3 FromCanvas(engine::Vector2 canvasPosition) const;
  static engine::Routine ShowRoutine(engine::Ref<RightMouseContextMenuPopup> self,
                                     engine::Ref<RightMouseContextMenuPopupItem> item, Row row);
  static engine::Routine HideRoutine(engine::Ref<RightMouseContextMenuPopup> self);

  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<RightMouseContextMenuPopupItem> selectedItem_;
  ShowCallback onShow;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<RightMouseContextMenuPopup> parentMenu;
  std::vector<engine::Ref<RightMouseContextMenuPopupItem>> menuItems;
  engine::Ref<engine::Image> thisImage;
  // The entries' button colours as the item template has them.
  engine::ColorBlock itemColors_;
  engine::Color originalColor;
  engine::Ref<RightMouseContextMenuPopup> subMenu;
  engine::RoutineHandle showRoutine_;
  engine::RoutineHandle hideRoutine_;
  float thisWidth = 0;
  float thisHeight = 0;
  // The level's scale inside the canvas: below 1 for a level larger than the canvas.
  float fitScale_ = 1;
  engine::Vector3 lastWorldPosition;
  Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)> screenHandler_;
};

}  // namespace melodeck
