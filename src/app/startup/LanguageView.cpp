/*
 * Points a cloned row's references at the clone's own parts, using the clone map.
 */
#include "app/startup/LanguageView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace melodeck {

void LanguageView::OnCloned(const engine::CloneMap& map) {
  Remap(Image, map);
  Remap(Name, map);
  Remap(Button, map);
}

}  // namespace melodeck
