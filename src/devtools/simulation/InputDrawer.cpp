/*
 * Turns the input of one frame into scene objects. Start makes the dot and a pool of line
 * renderers; DrawInput then moves and colours the dot, adds a segment while mouse button 0 is held
 * and rewrites the overlay text. Each call leaves its world position behind as the start of the
 * next segment. A segment is taken from the pool and handed back by a delayed call.
 */
#include "devtools/simulation/InputDrawer.h"

#include "devtools/input/FrameInputData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace melodeck {

namespace {

const engine::Color kPressedColor(0, 1, 1, 1);
const engine::Color kUpColor(1, 0, 0, 1);
const engine::Color kDownColor(0, 0, 1, 1);
const engine::Color kNoButtonsColor(0.5f, 0.5f, 0.5f, 1);

}  // namespace

void InputDrawer::Start() {
  if (pointTemplate.alive()) {
    engine::GameObject* point = engine::GameObject::Instantiate(*pointTemplate, pointsParent.get());
    point->SetActive(false);
    activePoint_ = point->GetComponent<engine::SpriteRenderer>();
  }
  // The callbacks create a line, switch it on when it is taken and switch it off when it comes
  // back. Creation gives null once the template is gone, so the other two have to accept null.
  linesPool_ = std::make_unique<Functional::ObjectPool<engine::LineRenderer*>>(
      [this]() -> engine::LineRenderer* {
        if (!lineTemplate.alive()) return nullptr;
        return engine::GameObject::Instantiate(*lineTemplate, linesParent.get())->GetComponent<engine::LineRenderer>();
      },
      [](engine::LineRenderer* line) {
        if (line != nullptr) line->gameObject().SetActive(true);
      },
      [this](engine::LineRenderer* line) {
        if (line == nullptr) return;
        line->gameObject().SetActive(false);
        // Returns the line to the template's scale, so that a reused line does not carry over a
        // scale from its last use.
        if (lineTemplate.alive()) line->transform().set_localScale(lineTemplate->transform().localScale());
      });
}

void InputDrawer::DrawInput(const FrameInputData& inputData) {
  if (!camera.alive()) return;
  // Screen positions carry no depth: everything is drawn on the plane of the dot's parent.
  const float depth = pointsParent.alive() ? camera->WorldToScreenPoint(pointsParent->position()).z : 0;
  const engine::Vector3 screen = inputData.mousePosition;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});

  if (activePoint_ != nullptr) {
    activePoint_->transform().set_position(world);
    if (!activePoint_->gameObject().activeSelf()) activePoint_->gameObject().SetActive(true);
    if (inputData.MouseButtons && inputData.MouseButtons->contains(0)) {
      switch (inputData.MouseButtons->at(0)) {
        case PressedState::Pressed:
          // Only a held button draws. With Down at x = 1 and Pressed at x = 3, the second frame
          // draws the segment from 1 to 3; the frames of the press and of the release only colour
          // the dot.
          DrawSegment(previousWorldPosition_, world);
          activePoint_->set_color(kPressedColor);
          break;
        case PressedState::Up: activePoint_->set_color(kUpColor); break;
        case PressedState::Down: activePoint_->set_color(kDownColor); break;
        case PressedState::None: break;
      }
    } else {
      activePoint_->set_color(kNoButtonsColor);
    }
  }
  // Kept up to date in each button state, so a new drag starts at the position of the frame before
  // it and not where the last drag ended.
  previousWorldPosition_ = world;

  sb_.clear();
  sb_ += std::to_string(inputData.frameCount);
  sb_ += "\n\n";
  if (inputData.Keys) {
    for (const auto& [key, state] : *inputData.Keys) {
      sb_ += engine::KeyCodeName(key);
      sb_ += ": ";
      sb_ += EnumName(state);
      sb_ += '\n';
    }
  }
  if (text.alive()) text->set_text(sb_);
}

void InputDrawer::DrawSegment(engine::Vector3 from, engine::Vector3 to) {
  // The limit is a squared length: 1e-10 stands for 0.00001 world units, so a mouse held still
  // takes no lines from the pool.
  if ((to - from).sqrMagnitude() < kMinSegmentSqrLength || !linesPool_) return;
  engine::LineRenderer* line = linesPool_->Get();
  if (line == nullptr) return;
  line->transform().SetParent(linesParent.get());
  line->set_color(kPressedColor);
  line->SetPositions({from, to});
  // The call runs after the segment's lifetime, when the drawer or the line may already be
  // destroyed; the refs let it test both first.
  engine::Ref<InputDrawer> self(this);
  engine::Ref<engine::LineRenderer> segment(line);
  engine::Tweens::DelayedCall(kSegmentLifetime, [self, segment] {
    if (self.alive() && segment.alive() && self->linesPool_) self->linesPool_->Add(segment.get());
  });
}

}  // namespace melodeck
