/*
 * Fills the object's Text at the moment of enabling, and leaves it untouched while no language is
 * initialized.
 */
#include "framework/scenes/LoadingLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"

namespace melodeck {

void LoadingLabel::OnEnable() {
  if (!Language::IsInitialized()) return;
  if (auto* text = GetComponent<engine::Text>()) text->set_text(Language::Get("loading"));
}

}  // namespace melodeck
