/*
 * Sets a graphic's alpha; the float comparison is exact, so tiny differences still write.
 */
#include "functional/GraphicExtensions.h"

#include "engine/ui/Graphic.h"

namespace melodeck {

void GraphicExtensions::SetAlpha(engine::Graphic& graphic, float alpha) {
  engine::Color c = graphic.color();
  if (c.a != alpha) graphic.set_color(c.WithAlpha(alpha));
}

}  // namespace melodeck
