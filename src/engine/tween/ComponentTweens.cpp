/*
 * Builds tweens that animate one property of a component through a getter and a setter. Each
 * function hands a pair of lambdas, the end value and the duration to Tweens, then passes the
 * result through a helper that records the component as target. The lambdas hold a plain pointer
 * and don't keep the component alive, so the target is what ties the tween to its lifetime.
 */
#include "engine/tween/ComponentTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// T follows from the tween passed in, so one helper serves float, Color and Vector2 tweens and
// returns the same reference for chaining.
template <class T>
Ref<Tweener<T>> Targeted(Ref<Tweener<T>> tween, const Object* target) {
  tween->SetTarget(target);
  return tween;
}
}  // namespace

Ref<Tweener<float>> ComponentTweens::Fade(Graphic& graphic, float alpha, float duration) {
  // Captured by value as a pointer, because the lambdas outlive this call and a reference to a
  // local would dangle.
  Graphic* g = &graphic;
  return Targeted(Tweens::ToAlpha([g] { return g->color(); }, [g](Color c) { g->set_color(c); }, alpha, duration), g);
}

Ref<Tweener<Color>> ComponentTweens::ToColor(Graphic& graphic, Color color, float duration) {
  Graphic* g = &graphic;
  return Targeted(Tweens::To<Color>([g] { return g->color(); }, [g](Color c) { g->set_color(c); }, color, duration), g);
}

// Here alpha is a plain float field, so it is tweened directly instead of through a colour's alpha
// channel.
Ref<Tweener<float>> ComponentTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return Targeted(Tweens::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration), g);
}

Ref<Tweener<float>> ComponentTweens::Fade(SpriteRenderer& renderer, float alpha, float duration) {
  SpriteRenderer* r = &renderer;
  return Targeted(Tweens::ToAlpha([r] { return r->color(); }, [r](Color c) { r->set_color(c); }, alpha, duration), r);
}

Ref<Tweener<Color>> ComponentTweens::ToColor(SpriteRenderer& renderer, Color color, float duration) {
  SpriteRenderer* r = &renderer;
  return Targeted(Tweens::To<Color>([r] { return r->color(); }, [r](Color c) { r->set_color(c); }, color, duration), r);
}

// Works on the settings colour, not on TextRenderer's separate alpha multiplier. Each set_color
// call marks the layout dirty, so the text is laid out again when next read.
Ref<Tweener<float>> ComponentTweens::Fade(TextRenderer& text, float alpha, float duration) {
  TextRenderer* t = &text;
  return Targeted(Tweens::ToAlpha([t] { return t->color(); }, [t](Color c) { t->set_color(c); }, alpha, duration), t);
}

Ref<Tweener<Color>> ComponentTweens::ToColor(TextRenderer& text, Color color, float duration) {
  TextRenderer* t = &text;
  return Targeted(Tweens::To<Color>([t] { return t->color(); }, [t](Color c) { t->set_color(c); }, color, duration), t);
}

// Both axes move together as one Vector2 value, written through the setter.
Ref<Tweener<Vector2>> ComponentTweens::AnchorPos(RectTransform& rect, Vector2 position, float duration) {
  RectTransform* t = &rect;
  return Targeted(Tweens::To<Vector2>([t] { return t->anchoredPosition(); }, [t](Vector2 v) { t->set_anchoredPosition(v); },
                                      position, duration),
                  t);
}

Ref<Tweener<Vector2>> ComponentTweens::Pivot(RectTransform& rect, Vector2 pivot, float duration) {
  RectTransform* t = &rect;
  return Targeted(Tweens::To<Vector2>([t] { return t->pivot(); }, [t](Vector2 v) { t->set_pivot(v); }, pivot, duration), t);
}

}  // namespace engine
