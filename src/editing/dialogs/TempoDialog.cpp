/*
 * Opens a dialog that asks for a tempo with one number spinner. BuildTemplate lays out the fixed
 * parts, and Create adds the spinner to the opened dialog, so Bpm has a number to read only after
 * Create has run.
 */
#include "editing/dialogs/TempoDialog.h"

#include <cmath>

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/SheetConfigSpinners.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NumberSpinner.h"

namespace melodeck {

namespace {
// Truncated toward zero; out-of-range values (and NaN) are brought into int range first, since
// the spinner clamps them to its own range anyway.
int TruncatedTempo(float tempo) {
  const double truncated = std::trunc(static_cast<double>(tempo));
  // The negated test also catches NaN, which fails every comparison. A tempo of -3.7 truncates to
  // -3 and gives 0, while 120.9 gives 120.
  if (!(truncated >= 0.0)) return 0;
  // The cap comes before the cast because converting a double beyond int's range is undefined.
  return truncated > 1e6 ? 1000000 : static_cast<int>(truncated);
}
}  // namespace

engine::GameObject* TempoDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<TempoDialog>(parent, "Tempo Dialog", parts, column);
  d->DialogTransform = column;
  DialogKit::AddTitle(*column, "tempo-title");
  DialogKit::AddCaption(*column, "tempo-caption");
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

TempoDialog* TempoDialog::Create(const Action& onConfirm, float tempoStartValue) {
  auto* d = Dialog::Create<TempoDialog>(TemplatePath, onConfirm, {}, true, 1);
  d->tempoSpinner_ = SpinnerWidgets::CreateNumberSpinner(*d->DialogTransform, 2);
  SheetConfigSpinners::ConfigTempoSpinner(*d->tempoSpinner_, TruncatedTempo(tempoStartValue));
  return d;
}

int TempoDialog::Bpm() const { return tempoSpinner_ ? tempoSpinner_->CurrentNumber() : 0; }

}  // namespace melodeck
