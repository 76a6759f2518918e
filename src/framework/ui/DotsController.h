#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "framework/ui/ScrollRect_WithHorizontalSnapping.h"

namespace melodeck {

// The page dots of a snapping scroller: one dot per page, the current one highlighted; a
// clicked dot moves to its page.
class DotsController : public engine::Component {
 public:
  engine::Ref<ScrollRect_WithHorizontalSnapping> scrollRectWithSnapping;
  engine::Color focusedDotColor = engine::Color::white();
  engine::Color unfocusedDotColor = engine::Color::white().WithAlpha(0.3f);
  std::vector<engine::Ref<engine::Image>> dots;

  void OnDotClicked(int dotIndex);
  void ChangeDot(int page);
  // Authoring aid: the images among the children become the dots; dot 0 is focused.
  void CollectDots();

  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};

}  // namespace melodeck
