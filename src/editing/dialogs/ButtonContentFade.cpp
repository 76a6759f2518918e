/*
 * Polls the button in every late update and writes the content's alpha only when it differs from
 * the wanted value.
 */
#include "editing/dialogs/ButtonContentFade.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace melodeck {

void ButtonContentFade::LateUpdate() {
  if (!button || !content) return;
  const float alpha = button->IsInteractable() ? 1.0f : FadedAlpha;
  engine::Color color = content->color();
  if (color.a != alpha) content->set_color(color.WithAlpha(alpha));
}

}  // namespace melodeck
