/*
 * Takes an export from the choice of type to the written file, as a chain of dialog callbacks. The
 * choice fills the static exportInfo_, which the later steps read instead of taking the score as a
 * parameter, so there is one export record at a time. FinishExporting picks a writer step and
 * opens the file browser; confirming a path shows a wait notice and then runs the step. Each
 * writer catches its own failures and ends in Complete, which tells the export's caller first and
 * the browser's side second.
 */
#include "io/ScoreExporter.h"

#include <algorithm>
#include <stdexcept>

#include "editing/dialogs/ExportChoiceDialog.h"
#include "engine/log/Debug.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/dialogs/InformationDialog_WithoutInteraction.h"
#include "framework/settings/UserSettings.h"
#include "io/FlowText.h"
#include "io/common/ExportFailedException.h"
#include "io/common/ExportTypeExtensions.h"
#include "io/common/IoText.h"
#include "io/common/ScoreFileExport.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/PlaceholderText.h"
#include "io/midi/MidiFiles.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "score/projects/ProjectFolderName.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

namespace {

// The longest extension an export adds (".musicxml"): the name keeps room for it.
constexpr size_t kLongestExtension = 9;

bool HasSolfegeVoicePart(const Score& score) {
  return std::any_of(score.Parts.begin(), score.Parts.end(),
                     [](const PartPtr& part) { return part->Instrument == PartInstrumentType::SolfegeVoice; });
}

// What a PDF export changes on the sheet, put back whatever happens: the skin, and the note faces
// and animations that each kind of page sets for itself.
class SheetLookGuard {
 public:
  // Reads the present look at construction, so the guard has to exist before the first change to
  // the sheet.
  SheetLookGuard(ScoreObject& score, ISheetSkinSwitch* skins)
      : score_(&score), skins_(skins), skin_(score.DynamicValuesConfig.SkinType), faces_(ScoreSettings::Active->UseNoteFaces()),
        animations_(ScoreSettings::Active->UseNoteAnimations()) {}
  SheetLookGuard(const SheetLookGuard&) = delete;
  SheetLookGuard& operator=(const SheetLookGuard&) = delete;
  ~SheetLookGuard() {
    try {
      if (score_) {
        score_->SetEnabledNoteFaces(faces_);
        score_->SetEnabledNoteAnimations(animations_);
      }
      // The skin is switched back only when it differs from the one found, which spares a needless
      // switch.
      if (skins_ != nullptr && score_ && score_->DynamicValuesConfig.SkinType != skin_) skins_->SkinSheet(skin_);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("The sheet's look could not be restored after the export: ") + e.what());
    }
  }

 private:
  engine::Ref<ScoreObject> score_;
  ISheetSkinSwitch* skins_;
  SheetSkinType skin_;
  bool faces_;
  bool animations_;
};

// The user sees the message in either case; the cause goes to the log only for failures marked as
// warnings.
void Report(const ReportedFailureException& failure) {
  if (failure.Log() == FailureLog::Warning) engine::Debug::LogWarning(failure.Cause());
  FlowText::ShowFailure(failure.what());
}

}  // namespace

void ScoreExporter::ShowExportDialog(ScoreObject& scoreObject, ISheetSkinSwitch& sheetZoomAndDrag, ScreenshotsExporter& screenshotsExport,
                                     OnCompleteExport onCompleteExport) {
  // The choice arrives after this function has returned, so the callback holds references it can
  // test instead of the parameters. The skin switch is a plain pointer without such a test, hence
  // the demand on its lifetime.
  engine::Ref<ScoreObject> score(&scoreObject);
  engine::Ref<ScreenshotsExporter> capture(&screenshotsExport);
  ISheetSkinSwitch* skins = &sheetZoomAndDrag;
  ExportChoiceDialog::Create(
      [score, capture, skins, onCompleteExport](ExportType type) {
        if (!score) return;
        // Written only once a type is chosen: opening the dialog alone leaves the previous record
        // as it was.
        exportInfo_ = {score, skins, capture, onCompleteExport};
        OnExportTypeChosen(type);
      },
      {}, {});
}

void ScoreExporter::OnExportTypeChosen(ExportType type) {
  // The question concerns the MusicXML and MIDI types alone; a PDF goes straight on, even with a
  // solfège part.
  const bool asks = type == ExportType::MusicXML || type == ExportType::CompressedMusicXML || type == ExportType::Midi;
  if (asks && exportInfo_.scoreObject && exportInfo_.scoreObject->Score && HasSolfegeVoicePart(*exportInfo_.scoreObject->Score)) {
    const std::string quote = "\"";
    const std::string question =
        PlaceholderText::Format(Language::Get("export-solfege"), {quote + Language::Get("instrument-SolfegeVoice") + quote,
                                                                  quote + Language::Get("instrument-AcousticGrandPiano") + quote});
    // From here the export goes on only through the dialog's callback, so this call must return
    // without finishing it as well.
    ConfirmationDialog::Create(question, [type] { FinishExporting(type); });
    return;
  }
  FinishExporting(type);
}

void ScoreExporter::FinishExporting(ExportType type) {
  const bool pdf = type == ExportType::PDF || type == ExportType::PDFWithFaces;
  // Checked before the browser opens, so the user is not asked for a path that could not be used.
  if (pdf && ScoreSettings::Active->UsePanoramicMode()) {
    InformationDialog::Create(Language::Get("export-pdf-panoramic"));
    return;
  }
  // An unknown type throws here, before any dialog is shown.
  const WriterStep step = GetCallbackFromExportType(type);
  const std::string extension = ExportTypeExtensions::GetExtensionsFromExportType(type).front();
  if (!exportInfo_.scoreObject || !exportInfo_.scoreObject->Score) return;

  FileBrowserDialog::Options options;
  options.isExport = true;
  // Without active settings the remembered path is empty, and FolderOf then gives no starting
  // folder.
  options.startingPath = FlowText::FolderOf(UserSettings::Active ? UserSettings::Active->LastExportPath : std::string());
  options.defaultFileName = DefaultFileName(exportInfo_.scoreObject->Score->Title);
  options.extensionFilters = {{Language::Get(extension) + " (" + extension + ")", {extension}}};
  options.onConfirm = [step](const std::string& path, const FileBrowserDialog::Done& done) {
    auto* wait = InformationDialog_WithoutInteraction::Create(Language::Get("exporting"));
    engine::Ref<Dialog> waitRef(wait);
    // The writers work synchronously, so the step waits until the notice has finished opening;
    // started earlier, it would hold up the notice itself. The captures are copies because this
    // runs after onConfirm has returned.
    wait->OnEndOpenAnimation.Add([step, path, done, waitRef] {
      step(FileSystemPathWrapper(path), [path, done, waitRef](bool success) {
        // The browser learns the result first. The path is remembered only after a success, so a
        // failed export leaves the last good folder in place, while the notice is closed in both
        // cases.
        done(success);
        if (success && UserSettings::Active) FlowText::RememberPath(UserSettings::Active->LastExportPath, path);
        if (waitRef) waitRef->Close();
      });
    });
  };
  FileBrowserDialog::Create(std::move(options));
}

ScoreExporter::WriterStep ScoreExporter::GetCallbackFromExportType(ExportType type) {
  switch (type) {
    case ExportType::PDF:
      return [](const FileSystemPathWrapper& path, const std::function<void(bool)>& result) { ExportPDF(path, result, false); };
    case ExportType::PDFWithFaces:
      return [](const FileSystemPathWrapper& path, const std::function<void(bool)>& result) { ExportPDF(path, result, true); };
    case ExportType::MusicXML:
    // Both types share one writer, which goes by the extension in the path.
    case ExportType::CompressedMusicXML:
      return ExportMusicXML;
    case ExportType::Midi:
      return ExportMidi;
  }
  throw std::invalid_argument("Unknown ExportType " + std::to_string(static_cast<int>(type)));
}

std::string ScoreExporter::DefaultFileName(const std::optional<std::string>& title) {
  const std::string text = title.value_or("");
  // A missing title counts as empty. A title such as "..." also gets the default name, while "..a"
  // passes on to the cleaning.
  if (text.empty() || std::all_of(text.begin(), text.end(), [](char c) { return c == '.'; })) return Language::Get("new-file");
  // The cut comes after the cleaning, so it measures the name as it will be used, and it leaves 9
  // places free for the longest extension.
  return ProjectFolderName::CutUtf8(ProjectFolderName::ToValidFileName(text), ProjectFolderName::MAX_FILE_NAME_LENGTH - kLongestExtension);
}

// Shared end of the writers, reached after success and failure alike; either callback may be
// unset.
void ScoreExporter::Complete(const FileSystemPathWrapper& path, bool success, const std::function<void(bool)>& result) {
  if (exportInfo_.onCompleteExport) exportInfo_.onCompleteExport(path, success);
  if (result) result(success);
}

void ScoreExporter::ExportPDF(const FileSystemPathWrapper& path, const std::function<void(bool)>& result, bool withFaces) {
  bool success = false;
  if (exportInfo_.scoreObject && exportInfo_.screenshotsExport) {
    ScoreObject& score = *exportInfo_.scoreObject;
    try {
      // The guard lives only inside the try block. Its destructor also runs when an exception
      // leaves the block, before the handler, so the old look is back by the time a failure
      // message or Complete follows.
      SheetLookGuard look(score, exportInfo_.sheetZoomAndDrag);
      // The plain pages print the music alone; the note colours stay as the sheet shows them.
      score.SetEnabledNoteFaces(withFaces);
      score.SetEnabledNoteAnimations(false);
      if (exportInfo_.sheetZoomAndDrag != nullptr) {
        // Pages with faces use the Large skin and plain ones Medium. The skin has to be set before
        // the capture below, which takes the sheet as it then looks.
        exportInfo_.sheetZoomAndDrag->SkinSheet(withFaces ? SheetSkinType::Large : SKIN_TYPE_FOR_PDF);
      }
      success = exportInfo_.screenshotsExport->ExportToPDF(path);
    } catch (const std::exception& e) {
      // The capture reports its own failures; this is one it did not see.
      engine::Debug::LogWarning(e.what());
      FlowText::ShowFailure(IoText::ExportFailed("msg-error-write-file"));
      success = false;
    }
  }
  Complete(path, success, result);
}

void ScoreExporter::ExportMusicXML(const FileSystemPathWrapper& path, const std::function<void(bool)>& result) {
  bool success = false;
  try {
    // A missing score takes the same way out as a failed write: it is logged, the user gets the
    // general message, and Complete reports false.
    if (!exportInfo_.scoreObject || !exportInfo_.scoreObject->Score) throw std::logic_error("no score to export");
    // The extension as written decides the container, whichever of the two types was chosen.
    ScoreFileExport::Export(*exportInfo_.scoreObject->Score, path, MusicXml::MusicXmlFiles::Writers());
    success = true;
  } catch (const ExportFailedException& failure) {
    // This handler has to stand before the general one, which would replace the failure's own
    // message with the write-file text.
    Report(failure);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
    FlowText::ShowFailure(IoText::ExportFailed("msg-error-write-file"));
  }
  Complete(path, success, result);
}

void ScoreExporter::ExportMidi(const FileSystemPathWrapper& path, const std::function<void(bool)>& result) {
  bool success = false;
  try {
    if (!exportInfo_.scoreObject || !exportInfo_.scoreObject->Score) throw std::logic_error("no score to export");
    // Any extension: the bytes are a Standard MIDI file.
    path.WriteAllBytes(MidiFiles::ExportBytes(*exportInfo_.scoreObject->Score));
    success = true;
  } catch (const std::exception& e) {
    // Every failure, also one of the conversion, tells the user that nothing was written.
    engine::Debug::LogWarning(e.what());
    FlowText::ShowFailure(IoText::ExportFailed("msg-error-write-file"));
  }
  Complete(path, success, result);
}

}  // namespace melodeck
