/*
 * Fills the credits overlay with rich text and scrolls it from top to bottom. Start launches a
 * routine that writes the text, waits a frame for the layout, derives the speed from the text's
 * height and then starts the scrolling routine. A drag stops that routine and its end starts a new
 * one from wherever the view was left. When the position reaches 0 the close callback is called.
 */
#include "app/credits/CreditsController.h"

#include <fmt/format.h>

#include <cmath>

#include "app/credits/CreditsScroller.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace melodeck {

namespace {

// Gives the shortest form of the number for the size tags: 15 becomes "15" and 12.5 stays "12.5".
std::string Number(float value) { return fmt::format("{}", value); }

}  // namespace

std::string CreditsController::buildCreditsText(const CreditsItems& items) {
  std::string text;
  for (const auto& item : items) {
    if (const auto* line = dynamic_cast<const CreditsText*>(item.get())) {
      std::string sized = fmt::format("<size={1}>{0}</size>", line->text, Number(line->size));
      // The colour tag goes around the size tag, and the line break added below stays outside
      // both.
      if (line->color) sized = fmt::format("<color={1}>{0}</color>", sized, *line->color);
      text += sized + "\n";
    } else if (const auto* image = dynamic_cast<const CreditsImage*>(item.get())) {
      text += fmt::format("<size={2}><sprite=\"{0}\" name={1}></size>", image->spriteAssetName, image->imageName, Number(image->imageSize)) + "\n";
    } else if (const auto* space = dynamic_cast<const CreditsSpace*>(item.get())) {
      // The line break itself sits inside the size tag, so its height is the gap. No second break
      // is added, unlike for text and pictures.
      text += fmt::format("<size={1}>{0}</size>", "\n", Number(space->height));
    }
  }
  return text;
}

void CreditsController::Start() {
  if (creditsScroller) {
    creditsScroller->OnBeginDragAction.Add(Callback<void()>::Bind(this, &CreditsController::StopScrolling));
    creditsScroller->OnEndDragAction.Add(Callback<void()>::Bind(this, &CreditsController::StartScrolling));
  }
  StartRoutine(StartRoutine_());
}

engine::Routine CreditsController::StartRoutine_() {
  // 1 is the top of the content and 0 the bottom.
  if (creditsScroller) creditsScroller->set_verticalNormalizedPosition(1);
  if (scrollContent) {
    engine::Canvas* canvas = scrollContent->gameObject().GetComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
    // One canvas height of padding above and below lets the text enter from under the lower edge
    // and leave completely at the top.
    const int height = root != nullptr ? static_cast<int>(root->rectTransform().rectSize().y) : 0;
    engine::Transform* parent = scrollContent->transform().parent();
    if (auto* layout = parent != nullptr ? parent->gameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr) {
      layout->padding.top = height;
      layout->padding.bottom = height;
    }
    scrollContent->Configure([](engine::TextSettings& s) { s.lineSpacing = LineSpacing; });
    scrollContent->set_text(buildCreditsText(getCreditsStructure()));
  }
  // A frame for the layout: the first resume of a routine started here may fall in this frame.
  const int started = engine::EngineService::frameCount();
  while (engine::EngineService::frameCount() == started) co_yield nullptr;
  const float textHeight = scrollContent ? scrollContent->rectTransform().rectSize().y : 0;
  // Converts units per second into a share of the text's height: 50 / 5000 gives 0.01 per second,
  // so the whole way takes 100 seconds. A text without height gets 1, which also avoids dividing
  // by zero.
  scrollDelta = textHeight > 0 ? ScrollSpeed / textHeight : 1;
  StartScrolling();
}

void CreditsController::StopScrolling() {
  if (routine.valid()) StopRoutine(routine);
  routine = {};
}

void CreditsController::StartScrolling() {
  // Stopping first keeps two scroll routines from moving the view at once.
  StopScrolling();
  routine = StartRoutine(ScrollStep());
}

engine::Routine CreditsController::ScrollStep() {
  // From the next frame on, so a drag that ends at the bottom closes one frame later.
  const int started = engine::EngineService::frameCount();
  while (engine::EngineService::frameCount() == started) co_yield nullptr;
  // Read once, after the wait, so scrolling resumes where a drag left the view. From here on the
  // local value leads and overwrites the scroller's position each frame. Without a scroller it is
  // 0 and the overlay closes.
  float position = creditsScroller ? creditsScroller->verticalNormalizedPosition() : 0;
  while (true) {
    if (position <= 0) {
      // Cleared before the callback, so that nothing called from there tries to stop the routine
      // that is just ending.
      routine = {};
      if (OnBackButtonClick) OnBackButtonClick();
      co_return;
    }
    position -= engine::EngineService::deltaTime() * scrollDelta;
    if (creditsScroller) creditsScroller->set_verticalNormalizedPosition(position);
    co_yield nullptr;
  }
}

}  // namespace melodeck
