#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Text.h"

namespace melodeck {

// Tweens of a text's colour, with the text as target.
class TextTweenExtensions {
 public:
  // The alpha from its current value to `endValue`; r, g, b stay as they are at each step.
  static engine::Ref<engine::Tweener<float>> FadeText(engine::Text& text, float endValue, float duration);
  static engine::Ref<engine::Tweener<float>> FadeText(engine::TextRenderer& text, float endValue, float duration);
  // The whole colour.
  static engine::Ref<engine::Tweener<engine::Color>> ColorText(engine::Text& text, engine::Color endValue, float duration);
  static engine::Ref<engine::Tweener<engine::Color>> ColorText(engine::TextRenderer& text, engine::Color endValue, float duration);
};

}  // namespace melodeck
