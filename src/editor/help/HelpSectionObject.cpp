/*
 * Opens and closes one help section: a header press flips the state, which shows or hides the body
 * and subsections.
 */
#include "editor/help/HelpSectionObject.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

void HelpSectionObject::Awake() {
  if (!HeaderButton) return;
  engine::Ref<HelpSectionObject> self(this);
  HeaderButton->onClick.AddListener([self] {
    if (self) self->OnButtonPress();
  });
}

void HelpSectionObject::OnButtonPress() { ChangeSectionState(!isActivated_); }

void HelpSectionObject::ChangeSectionState(bool state) {
  if (state == isActivated_) return;
  if (SubSections) {
    for (auto& sub : *SubSections) {
      if (sub) sub->gameObject().SetActive(state);
    }
  }
  if (BodyContainer) BodyContainer->SetActive(state);
  isActivated_ = state;
  if (ButtonImage) {
    // The turn is added to the present rotation, -90 degrees on opening and +90 on closing, so the
    // early return for an unchanged state keeps the arrow in step.
    ButtonImage->set_localRotation(engine::Quaternion::Euler(0, 0, state ? -90.0f : 90.0f) * ButtonImage->localRotation());
  }
}

}  // namespace melodeck
