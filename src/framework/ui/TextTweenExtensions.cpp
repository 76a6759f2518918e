/*
 * Starts alpha and colour tweens on two kinds of text by forwarding to the engine's component
 * tweens. The tweener is handed back so that the caller can configure it further.
 */
#include "framework/ui/TextTweenExtensions.h"

#include "engine/tween/ComponentTweens.h"

namespace melodeck {

using engine::ComponentTweens;

engine::Ref<engine::Tweener<float>> TextTweenExtensions::FadeText(engine::Text& text, float endValue, float duration) {
  // The cast makes overload resolution see a Graphic instead of a Text; the TextRenderer variant
  // passes its argument unchanged.
  return ComponentTweens::Fade(static_cast<engine::Graphic&>(text), endValue, duration);
}

engine::Ref<engine::Tweener<float>> TextTweenExtensions::FadeText(engine::TextRenderer& text, float endValue, float duration) {
  return ComponentTweens::Fade(text, endValue, duration);
}

engine::Ref<engine::Tweener<engine::Color>> TextTweenExtensions::ColorText(engine::Text& text, engine::Color endValue,
                                                                           float duration) {
  return ComponentTweens::ToColor(static_cast<engine::Graphic&>(text), endValue, duration);
}

engine::Ref<engine::Tweener<engine::Color>> TextTweenExtensions::ColorText(engine::TextRenderer& text, engine::Color endValue,
                                                                           float duration) {
  return ComponentTweens::ToColor(text, endValue, duration);
}

}  // namespace melodeck
