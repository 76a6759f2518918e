/*
 * Opens a dialog with a text spinner that lists the tuplet types by their localized names. The
 * spinner knows only indexes; initialValue_ is the offset between an index and a TupletType, and
 * Create and Tuplet must both use it.
 */
#include "editing/dialogs/TupletDialog.h"

#include <string>
#include <vector>

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/TextSpinner.h"
#include "score/TupletTypeLocalizedExtensions.h"

namespace melodeck {

engine::GameObject* TupletDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<TupletDialog>(parent, "Tuplet Dialog", parts, column);
  d->DialogTransform = column;
  DialogKit::AddTitle(*column, "tuplet-title");
  DialogKit::AddCaption(*column, "tuplet-caption");
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

TupletDialog* TupletDialog::Create(const Action& onConfirm) {
  auto* d = Dialog::Create<TupletDialog>(TemplatePath, onConfirm, {}, true, 1);
  d->initialValue_ = static_cast<int>(TupletType::Duplet);
  std::vector<std::string> names;
  // Walks the enum by number, so its values must be consecutive from Duplet to Nonuplet. The name
  // at index 0 is then the duplet's, and each index is the type minus Duplet.
  for (int type = static_cast<int>(TupletType::Duplet); type <= static_cast<int>(TupletType::Nonuplet); ++type) {
    names.push_back(TupletTypeLocalizedExtensions::ToLocalizedName(static_cast<TupletType>(type)));
  }
  d->spinner_ = SpinnerWidgets::CreateTextSpinner(*d->DialogTransform, 2);
  d->spinner_->Setup(static_cast<int>(TupletType::Triplet) - d->initialValue_, std::move(names));
  return d;
}

// Without a spinner index 1 stands in, the type right after Duplet.
TupletType TupletDialog::Tuplet() const { return static_cast<TupletType>(initialValue_ + (spinner_ ? spinner_->CurrentIndex() : 1)); }

}  // namespace melodeck
