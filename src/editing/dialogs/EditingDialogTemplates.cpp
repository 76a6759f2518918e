/*
 * Registers the templates of the editing dialogs and their parts, pairing each path with the
 * static function that builds it. The builders are passed as function pointers and are not called
 * here. Dialogs are later created by path, so Register has to run before the first of them is
 * opened. A new dialog or widget with its own template needs its pair added here, with the same
 * path constant that its creating code uses.
 */
#include "editing/dialogs/EditingDialogTemplates.h"

#include "editing/dialogs/AddMeasuresDialog.h"
#include "editing/dialogs/ChineseConfirmationDialog.h"
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/ExportChoiceDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editing/dialogs/PartNameDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "editing/dialogs/SpinnerWidgets.h"
#include "editing/dialogs/StavesDialog.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/dialogs/TipsDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "editing/dialogs/TransposeDialog.h"
#include "editing/dialogs/TupletDialog.h"
#include "editing/dialogs/instruments/ChangeInstrumentDialog.h"
#include "editing/dialogs/instruments/LibraryInstrumentView.h"
#include "editing/dialogs/instruments/ScoreInstrumentStaffView.h"
#include "editing/dialogs/instruments/ScoreInstrumentView.h"
#include "engine/core/Templates.h"

namespace melodeck {

void EditingDialogTemplates::Register() {
  // The spinners register their own templates. They are needed as much as the dialogs':
  // ClefDialog::Create, for one, makes its two spinners through SpinnerWidgets after the dialog
  // exists.
  SpinnerWidgets::Register();
  engine::Templates::Register(AddMeasuresDialog::TemplatePath, &AddMeasuresDialog::BuildTemplate);
  engine::Templates::Register(ClefDialog::TemplatePath, &ClefDialog::BuildTemplate);
  engine::Templates::Register(KeySignatureDialog::TemplatePath, &KeySignatureDialog::BuildTemplate);
  engine::Templates::Register(TempoDialog::TemplatePath, &TempoDialog::BuildTemplate);
  engine::Templates::Register(TimeSignatureDialog::TemplatePath, &TimeSignatureDialog::BuildTemplate);
  engine::Templates::Register(TransposeDialog::TemplatePath, &TransposeDialog::BuildTemplate);
  engine::Templates::Register(TupletDialog::TemplatePath, &TupletDialog::BuildTemplate);
  // The three view templates have paths of their own, separate from that of the dialog registered
  // after them, so each can be instantiated by itself.
  engine::Templates::Register(LibraryInstrumentView::TemplatePath, &LibraryInstrumentView::BuildTemplate);
  engine::Templates::Register(ScoreInstrumentView::TemplatePath, &ScoreInstrumentView::BuildTemplate);
  engine::Templates::Register(ScoreInstrumentStaffView::TemplatePath, &ScoreInstrumentStaffView::BuildTemplate);
  engine::Templates::Register(ChangeInstrumentDialog::TemplatePath, &ChangeInstrumentDialog::BuildTemplate);
  engine::Templates::Register(StavesDialog::TemplatePath, &StavesDialog::BuildTemplate);
  engine::Templates::Register(ChooseColorDialog::TemplatePath, &ChooseColorDialog::BuildTemplate);
  // The colour dialog needs a second template because its entries are made at run time: BuildGrid
  // instantiates this path once per palette colour, and once more for the no-colour entry.
  engine::Templates::Register(ChooseColorDialog::EntryTemplatePath, &ChooseColorDialog::BuildEntryTemplate);
  engine::Templates::Register(ScoreInfoDialog::TemplatePath, &ScoreInfoDialog::BuildTemplate);
  engine::Templates::Register(PartNameDialog::TemplatePath, &PartNameDialog::BuildTemplate);
  engine::Templates::Register(NewScoreDialog::TemplatePath, &NewScoreDialog::BuildTemplate);
  // One class with two layouts: each has its own path and builder, so the path given at creation
  // decides which one is shown.
  engine::Templates::Register(TipsDialog::WelcomeTemplatePath, &TipsDialog::BuildWelcomeTemplate);
  engine::Templates::Register(TipsDialog::MelodeckTemplatePath, &TipsDialog::BuildMelodeckTemplate);
  engine::Templates::Register(ExportChoiceDialog::TemplatePath, &ExportChoiceDialog::BuildTemplate);
  engine::Templates::Register(ChinesePrivacyPolicyDialog::TemplatePath, &ChinesePrivacyPolicyDialog::BuildTemplate);
  engine::Templates::Register(ChineseConfirmationDialog::TemplatePath, &ChineseConfirmationDialog::BuildTemplate);
}

}  // namespace melodeck
