/*
 * Sets a sprite's alpha through its colour; the comparison is exact, so even tiny changes are
 * written.
 */
#include "functional/SpriteRendererExtensions.h"

#include "engine/render/SpriteRenderer.h"

namespace melodeck {

void SpriteRendererExtensions::SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
  engine::Color c = renderer.color();
  if (c.a != alpha) renderer.set_color(c.WithAlpha(alpha));
}

}  // namespace melodeck
