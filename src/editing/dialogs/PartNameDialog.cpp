/*
 * Builds and reads a dialog with two text fields, a part's full name and its short form.
 * BuildTemplate lays out the template and stores the fields in the dialog. Create opens the dialog
 * from TemplatePath and fills them. The getters read the live text, so a confirm handler sees what
 * was typed last.
 */
#include "editing/dialogs/PartNameDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

engine::GameObject* PartNameDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<PartNameDialog>(parent, "Part Name Dialog", parts, column);
  DialogKit::AddTitle(*column, "part-name-title");
  d->partNameComplete = DialogKit::AddLabelledField(*column, "part-name-full", "");
  d->partNameAbbreviated = DialogKit::AddLabelledField(*column, "part-name-short", "");
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

PartNameDialog* PartNameDialog::Create(const std::string& partNameComplete, const std::string& partNameAbbreviated, const Action& onConfirm,
                                       const Action& onCancel) {
  auto* d = Dialog::Create<PartNameDialog>(TemplatePath, onConfirm, onCancel, true, 1);
  // Prefilling goes around the fields' change notification, so setting the old names does not
  // count as an edit.
  if (d->partNameComplete) d->partNameComplete->SetTextWithoutNotify(partNameComplete);
  if (d->partNameAbbreviated) d->partNameAbbreviated->SetTextWithoutNotify(partNameAbbreviated);
  return d;
}

std::string PartNameDialog::PartName() const { return partNameComplete ? partNameComplete->text() : std::string(); }
std::string PartNameDialog::PartAbbreviatedName() const { return partNameAbbreviated ? partNameAbbreviated->text() : std::string(); }

}  // namespace melodeck
