/*
 * Applies the configured colour once in Awake, so a later colour change stays; an object without a
 * graphic is skipped.
 */
#include "framework/ui/BackgroundColorSetter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BackgroundColorSetterConfiguration.h"

namespace melodeck {

void BackgroundColorSetter::Awake() {
  if (auto* graphic = gameObject().GetComponent<engine::Graphic>()) graphic->set_color(BackgroundColorSetterConfiguration::DefaultColor);
}

}  // namespace melodeck
