/*
 * Asks for a measure count and a side, and carries the confirmed count over to the next dialog in
 * a static. BuildTemplate lays out the fixed parts, Awake ties the switch to addBefore_, and
 * Create adds the spinner to each new dialog.
 */
#include "editing/dialogs/AddMeasuresDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/NumberSpinner.h"

namespace melodeck {

engine::GameObject* AddMeasuresDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<AddMeasuresDialog>(parent, "Add Measure After Dialog", parts, column);
  d->DialogTransform = column;
  DialogKit::AddTitle(*column, "add-measures-title");
  DialogKit::AddCaption(*column, "add-measures-count");
  d->addBeforeToggle = DialogKit::AddSwitchRow(*column, "add-measures-before");
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

void AddMeasuresDialog::Awake() {
  if (!addBeforeToggle) return;
  // The listener checks this reference before writing, so a toggle event that outlives the dialog
  // does nothing.
  engine::Ref<AddMeasuresDialog> self(this);
  addBeforeToggle->onValueChanged.AddListener([self](bool isOn) {
    if (self) self->addBefore_ = isOn;
  });
}

AddMeasuresDialog* AddMeasuresDialog::Create(const Action& onConfirm) {
  auto* d = Dialog::Create<AddMeasuresDialog>(TemplatePath, onConfirm, {}, true, 1);
  d->spinner_ = SpinnerWidgets::CreateNumberSpinner(*d->DialogTransform, 2);
  d->spinner_->Setup(measuresCountToAdd_DefaultValue, 1, 30);
  engine::Ref<AddMeasuresDialog> self(d);
  // Stored on confirm alone: after confirming 4 the next spinner starts at 4, while a cancelled 7
  // leaves the start value as it was.
  d->OnConfirm.Add([self] {
    if (self) measuresCountToAdd_DefaultValue = self->MeasuresCountToAdd();
  });
  return d;
}

// Falls back to the stored count while there is no spinner, as before Create has added one.
int AddMeasuresDialog::MeasuresCountToAdd() const { return spinner_ ? spinner_->CurrentNumber() : measuresCountToAdd_DefaultValue; }

}  // namespace melodeck
