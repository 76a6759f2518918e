/*
 * Opens and closes a panel above its button with one tween sequence, built at the first opening
 * and then played forwards to show and backwards to hide. Init has to run first, because it
 * records the panel's resting height and finds the parts that scaling and animation use. Screen
 * and toolbar size events meet in AdjustToSize, which rescales the panel and starts a routine that
 * places it again over the next frames. Showing, hiding and that routine share one placement step,
 * which keeps the panel over the button and within its parent's sides.
 */
#include "editor/toolbar/BaseExpandableOptionsButton.h"

#include <algorithm>
#include <cmath>

#include "editor/toolbar/ToolbarSizeChangedEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/YieldInstruction.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/Events.h"

namespace melodeck {

using engine::RectTransform;

BaseExpandableOptionsButton::~BaseExpandableOptionsButton() { RemoveListeners(); }

// SubOptions must be assigned before the first call: the flag is set even without a panel, so
// later calls return at once.
void BaseExpandableOptionsButton::Init() {
  if (isInitialized) return;
  isInitialized = true;
  if (!SubOptions) return;
  ScreenManager::ScreenSizeChanged.Add(
      Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &BaseExpandableOptionsButton::OnScreenSizeChanged));
  Events::AddListener(EventListener<ToolbarSizeChangedEvent>::Bind(this, &BaseExpandableOptionsButton::OnToolbarSizeChanged));
  listening_ = true;
  if (engine::Transform* close = SubOptions->Find(kCloseButtonName)) SubOptionsCloseButton = dynamic_cast<RectTransform*>(close);
  thisRectTransform = dynamic_cast<RectTransform*>(&transform());
  thisLayoutElement = gameObject().GetComponent<engine::LayoutElement>();
  startPositionY = SubOptions->anchoredPosition().y;
}

// Runs from both OnDestroy and the destructor; listening_ turns the second call into a no-op.
void BaseExpandableOptionsButton::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  ScreenManager::ScreenSizeChanged.Remove(
      Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &BaseExpandableOptionsButton::OnScreenSizeChanged));
  Events::RemoveListener(EventListener<ToolbarSizeChangedEvent>::Bind(this, &BaseExpandableOptionsButton::OnToolbarSizeChanged));
}

void BaseExpandableOptionsButton::OnDestroy() {
  RemoveListeners();
  // The sequence has auto-kill off, so reaching its end does not dispose of it and it has to be
  // killed here.
  if (subOptionsAnimation) subOptionsAnimation->Kill();
}

void BaseExpandableOptionsButton::OnEnable() {
  // The first enabling comes with the scene's construction, before any frame: the panel is
  // placed when it first shows.
  if (SubOptions && wasEnabled_) StartRoutine(AttractSubOptions(3));
  wasEnabled_ = true;
}

void BaseExpandableOptionsButton::ShowSubOptions() {
  if (SubOptions) {
    if (!subOptionsAnimation) {
      // Scaling comes before createOpenAnimation, since the placement made there measures the
      // panel's world corners, which depend on its scale.
      SubOptions->set_anchoredPosition({SubOptions->anchoredPosition().x, startPositionY});
      setSubOptionsScale();
      createOpenAnimation();
    } else {
      updatePositionAndAnimation();
      subOptionsAnimation->PlayForward();
    }
  }
  isShowingSubOptions = true;
}

void BaseExpandableOptionsButton::HideSubOptions() {
  if (SubOptions) {
    updatePositionAndAnimation();
    if (subOptionsAnimation) subOptionsAnimation->PlayBackwards();
  }
  isShowingSubOptions = false;
}

void BaseExpandableOptionsButton::createOpenAnimation() {
  updatePositionAndAnimation();
  RectTransform& panel = *SubOptions;
  const float offset = getAnchorPosYOffset();
  const float height = panel.rectSize().y;
  // With a height of 200 and an offset of 20 the pivot ends at 20 / 180, about 0.11; a negative
  // offset gives a pivot below 0. The test avoids a division by zero when height and offset are
  // equal.
  const float pivotY = height - offset != 0 ? offset / (height - offset) : 0;
  auto sequence = engine::Tweens::NewSequence();
  sequence->SetAutoKill(engine::AutoKill::Off);
  pivotAnimation = engine::ComponentTweens::Pivot(panel, {0.5f, pivotY}, kAnimationDuration);
  sequence->Append(pivotAnimation);
  if (RectTransform* close = SubOptionsCloseButton.get()) {
    sequence->Join(engine::ComponentTweens::AnchorPos(*close, {close->anchoredPosition().x, kCloseButtonOpenY}, kAnimationDuration));
    if (auto* image = close->gameObject().GetComponent<engine::Image>()) {
      sequence->Join(engine::ComponentTweens::Fade(*image, 0, kCloseButtonFadeDuration));
    }
  }
  subOptionsAnimation = sequence;
  sequence->Play();
}

void BaseExpandableOptionsButton::updatePositionAndAnimation() {
  if (!SubOptions) return;
  // The panel goes to the button's x first, so that the corners read below already belong to the
  // new place.
  engine::Vector3 position = SubOptions->position();
  position.x = transform().position().x;
  SubOptions->set_position(position);
  // A panel wider than the room beside its button stays on the screen, with the screen margin
  // where the room allows it.
  RectTransform* parent = SubOptions->parentRect();
  if (parent == nullptr) return;
  const auto panel = SubOptions->GetWorldCorners();
  const auto room = parent->GetWorldCorners();
  const float panelWidth = panel[2].x - panel[0].x, roomWidth = room[2].x - room[0].x;
  float shift = 0;
  if (panelWidth <= roomWidth) {
    // The margin is at most half the spare width, so the two checks below cannot both apply. In a
    // room from 0 to 400 at scale 1, a panel 380 wide gets min(16, 10) = 10; standing at -90 to
    // 290, it shifts by 100 to 10 to 390.
    const float margin = std::min(kScreenMargin * std::fabs(parent->lossyScale().x), (roomWidth - panelWidth) / 2);
    if (panel[0].x < room[0].x + margin) shift = room[0].x + margin - panel[0].x;
    if (panel[2].x > room[2].x - margin) shift = room[2].x - margin - panel[2].x;
  }
  if (shift != 0) {
    position.x += shift;
    SubOptions->set_position(position);
  }
}

void BaseExpandableOptionsButton::setSubOptionsScale() {
  if (!SubOptions || !thisRectTransform || !thisLayoutElement) return;
  const float preferred = thisLayoutElement->preferredWidth();
  if (preferred <= 0) return;
  // A button 60 wide with a preferred width of 48 scales its panel by 1.25.
  const float scale = thisRectTransform->sizeDelta().x / preferred;
  engine::Vector3 local = SubOptions->localScale();
  SubOptions->set_localScale({scale, scale, local.z});
}

void BaseExpandableOptionsButton::AdjustToSize() {
  if (!SubOptions || !gameObject().activeInHierarchy()) return;
  setSubOptionsScale();
  // Stopping the earlier routine keeps a burst of size events from piling up placements.
  if (attractSubOptionsRoutine.valid()) StopRoutine(attractSubOptionsRoutine);
  attractSubOptionsRoutine = StartRoutine(AttractSubOptions(2));
}

void BaseExpandableOptionsButton::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&) { AdjustToSize(); }
void BaseExpandableOptionsButton::OnToolbarSizeChanged(const ToolbarSizeChangedEvent&) { AdjustToSize(); }

// Places the panel at once, again after each of frames - 1 yields, and a last time at the end of
// that frame, so it follows a layout that is still settling. A value of 2 makes three placements.
engine::Routine BaseExpandableOptionsButton::AttractSubOptions(int frames) {
  updatePositionAndAnimation();
  for (int i = 1; i < frames; ++i) {
    co_yield nullptr;
    updatePositionAndAnimation();
  }
  co_yield engine::WaitForEndOfFrame{};
  updatePositionAndAnimation();
  attractSubOptionsRoutine = {};
}

}  // namespace melodeck
