/*
 * Runs one level of the context menu and the chain of levels opened from it. Create instantiates a
 * hidden level and SetupRows fills it with entries whose click and hover closures drive the rest;
 * Show then lets the owner validate the entries, measures the level and places it on the canvas.
 * Hovering a group opens its sub-level after a delay, a click opens it at once, and hovering a
 * leaf starts a delayed close. Levels are linked both ways: StayOpen travels up through parentMenu
 * to dim the ancestors and cancel their timers, while Hide travels down through subMenu.
 */
#include "editing/contextmenu/RightMouseContextMenuPopup.h"

#include <algorithm>

#include "editing/contextmenu/ContextMenuTemplates.h"
#include "editing/contextmenu/RightMouseContextMenuPopupItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/EngineService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

namespace {

using engine::Vector2;
using engine::Vector3;

// New button colours, shown at once for the state the button is in.
void ApplyColors(engine::Button& button, const engine::ColorBlock& colors) {
  button.colors = colors;
  engine::Graphic* graphic = button.targetGraphic.get();
  // A button that is inactive or has no graphic just stores the colours, as there is nothing to
  // repaint.
  if (graphic == nullptr || !button.isActiveAndEnabled()) return;
  engine::Color c = colors.normalColor;
  switch (button.currentSelectionState()) {
    case engine::Selectable::SelectionState::Highlighted: c = colors.highlightedColor; break;
    case engine::Selectable::SelectionState::Pressed: c = colors.pressedColor; break;
    case engine::Selectable::SelectionState::Selected: c = colors.selectedColor; break;
    case engine::Selectable::SelectionState::Disabled: c = colors.disabledColor; break;
    case engine::Selectable::SelectionState::Normal: break;
  }
  const float k = colors.colorMultiplier;
  graphic->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, 0.0f, true, true);
}

}  // namespace

RightMouseContextMenuPopup* RightMouseContextMenuPopup::Create(const std::vector<Row>& rows, engine::Transform& parent,
                                                               engine::RectTransform& canvasRect,
                                                               RightMouseContextMenuPopup* parentPopup, ShowCallback onShowLevel) {
  ContextMenuTemplates::RegisterIfMissing();
  engine::GameObject* go = engine::Templates::Instantiate(kTemplatePath, &parent);
  auto* popup = go->GetComponent<RightMouseContextMenuPopup>();
  popup->rect_ = dynamic_cast<engine::RectTransform*>(&go->transform());
  popup->thisImage = go->GetComponent<engine::Image>();
  if (popup->thisImage) popup->originalColor = popup->thisImage->color();
  popup->canvas = &canvasRect;
  popup->parentMenu = parentPopup;
  // Needs rect_, set above, and the template paths that the level's builder stored in the popup.
  popup->SetupRows(rows);
  popup->onShow = std::move(onShowLevel);
  go->SetActive(false);
  return popup;
}

void RightMouseContextMenuPopup::Awake() {
  rect_ = dynamic_cast<engine::RectTransform*>(&gameObject().transform());
}

void RightMouseContextMenuPopup::OnEnable() {
  // Bound only while the level is active, so a hidden level ignores screen changes.
  screenHandler_ = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(
      this, &RightMouseContextMenuPopup::OnScreenSizeChanged);
  ScreenManager::ScreenSizeChanged.Add(screenHandler_);
}

void RightMouseContextMenuPopup::OnDisable() {
  ScreenManager::ScreenSizeChanged.Remove(screenHandler_);
  // Routines end with the level; their handles must not outlive them.
  showRoutine_ = {};
  hideRoutine_ = {};
}

bool RightMouseContextMenuPopup::IsShown() const { return gameObject().activeInHierarchy(); }

// ---- rows ----

void RightMouseContextMenuPopup::SetupRows(const std::vector<Row>& rows) {
  // Goes backwards because detaching a child shifts the indexes of those after it.
  for (int i = rect_->childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = rect_->GetChild(i).gameObject();
    // Detached at once so that ComputeSize counts just the new rows, even if the destruction
    // itself takes effect later.
    child.transform().SetParent(nullptr, false);
    engine::Object::Destroy(&child);
  }
  menuItems.clear();
  selectedItem_ = nullptr;
  for (const Row& row : rows) {
    if (row.IsSeparator) {
      engine::Templates::Instantiate(separatorTemplate, rect_.get());
    } else {
      AddEntry(row);
    }
  }
  ComputeSize();
}

void RightMouseContextMenuPopup::AddEntry(const Row& row) {
  engine::GameObject* go = engine::Templates::Instantiate(itemTemplate, rect_.get());
  auto* item = go->GetComponent<RightMouseContextMenuPopupItem>();
  // Keeps the untouched template colours, which RestoreColors puts back after StayOpen has changed
  // an entry's button.
  if (item->Button() != nullptr) itemColors_ = item->Button()->colors;
  engine::Ref<RightMouseContextMenuPopup> self(this);
  engine::Ref<RightMouseContextMenuPopupItem> entry(item);
  std::function<void()> onClick;
  std::function<void()> onEnter;
  if (row.HasSubMenu()) {
    // A click skips the hover delay. The row is captured by value, since the caller's table may be
    // gone by then.
    onClick = [self, entry, row] {
      if (!self || !entry) return;
      self->RestoreColors();
      self->StopShowRoutine();
      self->StopHideRoutine();
      if (entry->IsInteractable()) self->OpenSubMenu(*entry, row);
    };
    onEnter = [self, entry, row] {
      if (!self || !entry) return;
      self->RestoreColors();
      self->StopShowRoutine();
      self->StopHideRoutine();
      // The entry whose sub-menu is already open starts no new timer; entering it has just
      // cancelled any pending close.
      if (entry->IsInteractable() && self->selectedItem_ != entry) {
        self->showRoutine_ = self->StartRoutine(ShowRoutine(self, entry, row));
      }
    };
  } else {
    onClick = row.Function;
    onEnter = [self] {
      if (!self) return;
      self->RestoreColors();
      self->StopShowRoutine();
      // A close already pending is not restarted, so moving from leaf to leaf does not prolong the
      // delay.
      if (!self->hideRoutine_.valid() && self->subMenu) self->hideRoutine_ = self->StartRoutine(HideRoutine(self));
    };
  }
  item->Setup(row.Name, row.Option, row.HasSubMenu(), std::move(onClick), std::move(onEnter));
  menuItems.emplace_back(item);
}

// Adds up padding, spacing and row heights. The root table has ten entries and two separators,
// giving 6 + 6 + 10 * 40 + 2 * 9 = 430 plus eleven gaps of the layout's spacing; the width is 248
// + 6 + 6 = 260. An empty level gets its padding alone.
void RightMouseContextMenuPopup::ComputeSize() {
  const auto* layout = GetComponent<engine::VerticalLayoutGroup>();
  const float top = layout ? static_cast<float>(layout->padding.top) : 0.0f;
  const float bottom = layout ? static_cast<float>(layout->padding.bottom) : 0.0f;
  const float left = layout ? static_cast<float>(layout->padding.left) : 0.0f;
  const float right = layout ? static_cast<float>(layout->padding.right) : 0.0f;
  const float spacing = layout ? layout->spacing : 0.0f;
  const int children = rect_->childCount();
  float height = top + bottom + spacing * static_cast<float>(std::max(0, children - 1));
  for (int i = 0; i < children; ++i) {
    if (auto* child = dynamic_cast<engine::RectTransform*>(&rect_->GetChild(i))) {
      height += engine::LayoutUtility::GetPreferredHeight(*child);
    }
  }
  thisHeight = height;
  thisWidth = ContextMenuTemplates::ItemPreferredWidth(itemTemplate) + left + right;
  rect_->set_sizeDelta({thisWidth, thisHeight});
}

// ---- showing and placing ----

Vector2 RightMouseContextMenuPopup::ToCanvas(Vector3 world) const {
  // Canvas positions are measured from the canvas centre, so its edges lie at plus and minus half
  // its size whatever its pivot.
  const Vector3 local = canvas->InverseTransformPoint(world);
  const Vector2 centre = canvas->rectCenter();
  return {local.x - centre.x, local.y - centre.y};
}

Vector3 RightMouseContextMenuPopup::FromCanvas(Vector2 canvasPosition) const {
  const Vector2 centre = canvas->rectCenter();
  return canvas->TransformPoint({canvasPosition.x + centre.x, canvasPosition.y + centre.y, 0});
}

void RightMouseContextMenuPopup::Show(Vector3 worldPosition) {
  // Runs before activation, so entries appear already enabled or disabled.
  if (onShow) onShow(*this);
  gameObject().SetActive(true);
  // Rows set up while the level was hidden have no layout size yet: measure them now they are active.
  ComputeSize();
  lastWorldPosition = worldPosition;
  SetPosition(worldPosition);
}

void RightMouseContextMenuPopup::SetPosition(Vector3 worldPosition) {
  if (!canvas) return;
  const Vector2 p = ToCanvas(worldPosition);
  const Vector2 area = canvas->rectSize();
  const float w = area.x;
  const float h = area.y;
  // A level larger than the canvas is shrunk to fit in it.
  fitScale_ = 1.0f;
  // The smaller ratio wins and scales both axes: a level 430 high on a canvas 215 high gets 0.5,
  // which also halves its width.
  if (thisWidth > w && thisWidth > 0) fitScale_ = std::min(fitScale_, w / thisWidth);
  if (thisHeight > h && thisHeight > 0) fitScale_ = std::min(fitScale_, h / thisHeight);
  rect_->set_localScale({fitScale_, fitScale_, 1});
  const float width = thisWidth * fitScale_;
  const float height = thisHeight * fitScale_;

  float x = p.x;
  // On a canvas of 1920 by 1080, a root of 260 by 430 asked for at (900, -400) would end at x =
  // 1160, past 960, so it moves left to 700. Its bottom would be at -830, below -540, so its top
  // is raised to -110.
  if (p.x + width > w / 2) {
    if (!parentMenu) {
      x = w / 2 - width;
    } else {
      // A sub-level flips to its parent's other side. The requested x is the parent's right edge
      // less the offset, so taking off both widths and adding the offset twice puts the
      // sub-level's right edge at the parent's left edge plus the offset, the same overlap as on
      // the right.
      x = p.x - (width + parentMenu->thisWidth * parentMenu->fitScale_ - 2 * positionXOffset);
    }
  }
  // Every edge stays on the canvas, the left and top ones too.
  x = std::clamp(x, -w / 2, std::max(-w / 2, w / 2 - width));
  float y = p.y - height < -h / 2 ? -h / 2 + height : p.y;
  y = std::min(y, h / 2);

  // The top-left corner goes to (x, y); the level's anchors sit together in its parent.
  const Vector3 world = FromCanvas({x, y});
  const Vector3 local = rect_->parent() != nullptr ? rect_->parent()->InverseTransformPoint(world) : world;
  Vector2 anchor;
  if (const engine::RectTransform* parentRect = rect_->parentRect()) {
    anchor = parentRect->rectMin() + Vector2::Scale(parentRect->rectSize(), rect_->anchorMin());
  }
  // Zero for the template's pivot (0, 1); another pivot is shifted so that the top-left corner
  // still lands on the target.
  const Vector2 pivotOffset{(rect_->pivot().x - 0.0f) * width, (rect_->pivot().y - 1.0f) * height};
  rect_->set_anchoredPosition({local.x - anchor.x + pivotOffset.x, local.y - anchor.y + pivotOffset.y});
}

void RightMouseContextMenuPopup::OpenSubMenu(RightMouseContextMenuPopupItem& item, const Row& row) {
  const std::vector<Row> rows = row.SubOptions.value_or(std::vector<Row>{});
  // One sub-level serves all groups of this level. It is hidden before being refilled, which also
  // closes any deeper level opened from its old entries.
  if (subMenu) {
    subMenu->Hide();
    subMenu->SetupRows(rows);
  } else {
    // Created as a sibling, because a child would be laid out and measured as another row of this
    // level and would inherit its scale.
    subMenu = Create(rows, *rect_->parent(), *canvas, this, onShow);
  }
  // Set before the two calls below, which both read it.
  selectedItem_ = &item;
  StayOpen(false);
  PlaceSubMenu();
}

void RightMouseContextMenuPopup::PlaceSubMenu() {
  if (!subMenu || !selectedItem_) return;
  const auto level = rect_->GetWorldCorners();
  const auto entry = dynamic_cast<engine::RectTransform&>(selectedItem_->transform()).GetWorldCorners();
  const Vector2 topLeft = ToCanvas(level[1]);
  const float x = topLeft.x + thisWidth * fitScale_ - positionXOffset;
  const float y = ToCanvas(entry[1]).y;
  subMenu->Show(FromCanvas({x, y}));
}

// ---- colours ----

void RightMouseContextMenuPopup::StayOpen(bool dim) {
  // Ancestors are dimmed whatever `dim` says for this level. The selected entry takes its
  // highlight as its normal colour, so the open path stays visible after the pointer leaves it.
  if (parentMenu) parentMenu->StayOpen(true);
  if (selectedItem_ && selectedItem_->Button() != nullptr) {
    engine::ColorBlock kept = itemColors_;
    kept.normalColor = kept.highlightedColor;
    ApplyColors(*selectedItem_->Button(), kept);
  }
  if (dim) {
    if (thisImage) thisImage->set_color(kDimmedBackground);
    for (auto& item : menuItems) {
      if (item) item->DimColor();
    }
  }
  StopShowRoutine();
  StopHideRoutine();
}

void RightMouseContextMenuPopup::RestoreColors() {
  if (selectedItem_ && selectedItem_->Button() != nullptr) ApplyColors(*selectedItem_->Button(), itemColors_);
  if (thisImage) thisImage->set_color(originalColor);
  for (auto& item : menuItems) {
    if (item) item->RestoreColor();
  }
}

// ---- hiding ----

void RightMouseContextMenuPopup::Hide() {
  // Must come before selectedItem_ is cleared and the level deactivated, or the kept highlight
  // would not be repainted.
  RestoreColors();
  if (subMenu) {
    subMenu->Hide();
    selectedItem_ = nullptr;
  }
  StopShowRoutine();
  StopHideRoutine();
  gameObject().SetActive(false);
}

void RightMouseContextMenuPopup::DestroySubMenu() {
  if (!subMenu) return;
  // Goes to the deepest level first, as each is a separate object under the shared parent.
  subMenu->DestroySubMenu();
  engine::Object::Destroy(&subMenu->gameObject());
  subMenu = nullptr;
  selectedItem_ = nullptr;
}

// ---- pointer, routines and screen ----

void RightMouseContextMenuPopup::OnPointerEnter(engine::PointerEventData&) {
  // Reaching the sub-level cancels the close that the parent may have started while the pointer
  // crossed its leaves.
  if (parentMenu && parentMenu->selectedItem_) parentMenu->StayOpen(true);
}

void RightMouseContextMenuPopup::StopShowRoutine() {
  if (showRoutine_.valid()) StopRoutine(showRoutine_);
  showRoutine_ = {};
}

void RightMouseContextMenuPopup::StopHideRoutine() {
  if (hideRoutine_.valid()) StopRoutine(hideRoutine_);
  hideRoutine_ = {};
}

engine::Routine RightMouseContextMenuPopup::ShowRoutine(engine::Ref<RightMouseContextMenuPopup> self,
                                                        engine::Ref<RightMouseContextMenuPopupItem> item, Row row) {
  co_yield engine::EngineService::Wait(self->delayToShowSubContextMenu);
  if (!self) co_return;
  // Cleared first because OpenSubMenu ends in StopShowRoutine, which would otherwise stop the
  // routine that is running it.
  self->showRoutine_ = {};
  if (item) self->OpenSubMenu(*item, row);
}

engine::Routine RightMouseContextMenuPopup::HideRoutine(engine::Ref<RightMouseContextMenuPopup> self) {
  co_yield engine::EngineService::Wait(self->delayToHideSubContextMenu);
  if (!self) co_return;
  self->hideRoutine_ = {};
  if (self->subMenu) self->subMenu->Hide();
  // Forgetting the entry lets a new hover on the same group open its sub-menu again.
  self->selectedItem_ = nullptr;
}

void RightMouseContextMenuPopup::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&) {
  // The root returns to its last requested position. A sub-level is placed by its parent instead,
  // from the selected entry's new corners, once the parent itself has moved.
  if (!parentMenu) SetPosition(lastWorldPosition);
  if (selectedItem_) PlaceSubMenu();
}

}  // namespace melodeck
