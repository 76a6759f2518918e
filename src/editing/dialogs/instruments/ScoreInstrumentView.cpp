/*
 * Builds a part's row with its sound and visibility switches and ties the switches to the part.
 * BuildTemplate stacks the part's own row above a column for its staff rows. SetupToggles copies
 * the part's flags into the switches and then listens to them: a change is written to the part
 * first and announced through the view's events afterwards. The listener numbers are kept so that
 * the handlers can be taken off again before another part is set up or when the view is destroyed.
 */
#include "editing/dialogs/instruments/ScoreInstrumentView.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentRows.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

engine::GameObject* ScoreInstrumentView::BuildTemplate(engine::Transform* parent) {
  // The part's own row on top takes the clicks of the part; its staff rows go below it.
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>("Score Instrument Row", parent);
  auto& root = dynamic_cast<engine::RectTransform&>(object->transform());
  auto* column = object->AddComponent<engine::VerticalLayoutGroup>();
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  DialogKit::SetSize(*object, -1, -1, 1);
  auto row = InstrumentRows::Build(&root, "Part", 0, InstrumentRows::PictureSize, false);
  row.name->Configure([](engine::TextSettings& s) { s.style = engine::FontStyle::Bold; });
  auto* view = object->AddComponent<ScoreInstrumentView>();
  view->Name = row.name;
  view->Image = row.picture;
  // The button is on the root, so that a click on the part's own row reaches the view.
  view->Button = object->AddComponent<engine::Button>();
  // The button tints the part row's graphic only, so selecting the part leaves its staff rows
  // untinted.
  view->Button->targetGraphic = row.target;
  view->Button->colors.highlightedColor = engine::Color(0.92f, 0.92f, 0.92f, 1);
  view->soundToggle = InstrumentRows::AddPartToggle(*row.root, "Sound", true);
  view->visibleToggle = InstrumentRows::AddPartToggle(*row.root, "Visible", false);
  auto& staves = DialogKit::AddColumnIn(root, "Staves", 0);
  view->StavesParent = &staves;
  return object;
}

void ScoreInstrumentView::SetupToggles(const PartPtr& part) {
  // The old handlers must go before the switches are set. Otherwise, moving from an audible part
  // to a muted one could run the old handler with false and mute the earlier part.
  RemoveToggleHandlers();
  // The values are set before the new listeners are added, so filling the switches does not raise
  // the view's events.
  if (soundToggle) soundToggle->set_isOn(part->IsUnmuted);
  if (visibleToggle) visibleToggle->set_isOn(part->IsVisible);
  // The handlers hold a Ref and test it, so they still update the part but skip the event once the
  // view is gone.
  engine::Ref<ScoreInstrumentView> self(this);
  if (soundToggle) {
    soundListener_ = soundToggle->onValueChanged.AddListener([self, part](bool isOn) {
      // The part is changed before the event is raised, so whoever handles the event already reads
      // the new value.
      part->IsUnmuted = isOn;
      if (self) self->OnUnmutedToggleValueChanged.Invoke();
    });
  }
  if (visibleToggle) {
    visibleListener_ = visibleToggle->onValueChanged.AddListener([self, part](bool isOn) {
      part->IsVisible = isOn;
      if (self) self->OnVisibleToggleValueChanged.Invoke();
    });
  }
}

// A number of 0 means no listener. Resetting both to 0 makes a second call harmless, as when
// SetupToggles has run and the view is destroyed later.
void ScoreInstrumentView::RemoveToggleHandlers() {
  if (soundToggle && soundListener_ != 0) soundToggle->onValueChanged.RemoveListener(soundListener_);
  if (visibleToggle && visibleListener_ != 0) visibleToggle->onValueChanged.RemoveListener(visibleListener_);
  soundListener_ = visibleListener_ = 0;
}

void ScoreInstrumentView::OnDestroy() { RemoveToggleHandlers(); }

void ScoreInstrumentView::Show(melodeck::Instrument instrument, const std::string& name, const InstrumentFamilySprites& sprites) {
  Instrument = instrument;
  if (Image) Image->set_sprite(sprites.GetInstrumentSprite(instrument));
  ShowName(name);
}

void ScoreInstrumentView::ShowName(const std::string& name) {
  ShowNameText(name);
}

// A missing switch counts as off, so the answer is then false.
bool ScoreInstrumentView::IsUnmuted() const { return soundToggle && soundToggle->isOn(); }
bool ScoreInstrumentView::IsVisible() const { return visibleToggle && visibleToggle->isOn(); }
// Sets the switch and not the part itself; the part's flag is written by the listener that
// SetupToggles adds.
void ScoreInstrumentView::SetIsUnmuted(bool value) {
  if (soundToggle) soundToggle->set_isOn(value);
}
void ScoreInstrumentView::SetIsVisible(bool value) {
  if (visibleToggle) visibleToggle->set_isOn(value);
}

}  // namespace melodeck
