#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class SpriteRenderer;
class TextRenderer;

// Tweens of engine components, each with its component as target (so Tweens::Kill(component)
// finds them and they stop when it is destroyed). Alpha fades leave the colour channels alone.
class ComponentTweens {
 public:
  static Ref<Tweener<float>> Fade(Graphic& graphic, float alpha, float duration);
  static Ref<Tweener<Color>> ToColor(Graphic& graphic, Color color, float duration);
  static Ref<Tweener<float>> Fade(CanvasGroup& group, float alpha, float duration);
  static Ref<Tweener<float>> Fade(SpriteRenderer& renderer, float alpha, float duration);
  static Ref<Tweener<Color>> ToColor(SpriteRenderer& renderer, Color color, float duration);
  static Ref<Tweener<float>> Fade(TextRenderer& text, float alpha, float duration);
  static Ref<Tweener<Color>> ToColor(TextRenderer& text, Color color, float duration);
  static Ref<Tweener<Vector2>> AnchorPos(RectTransform& rect, Vector2 position, float duration);
  static Ref<Tweener<Vector2>> Pivot(RectTransform& rect, Vector2 pivot, float duration);
};

}  // namespace engine
