/*
 * Leads an import from the file browser to the caller's handler. Confirming a file opens a wait
 * notice, and the end of its opening animation starts ImportPath, which reads the file, reports a
 * failure, calls the handler and then tells the browser through `done` whether it succeeded. The
 * path is remembered only after a success.
 */
#include "io/ScoreImporter.h"

#include "engine/log/Debug.h"
#include "framework/Language.h"
#include "framework/dialogs/InformationDialog_WithoutInteraction.h"
#include "framework/settings/UserSettings.h"
#include "io/FlowText.h"
#include "io/ScoreFormats.h"
#include "io/common/ImportFailedException.h"
#include "io/common/IoText.h"
#include "io/common/MusicXMLImporterException.h"
#include "io/filebrowser/FileBrowserDialog.h"

namespace melodeck {

namespace {

// The cause goes to the log, and only at the Warning level; the user sees the exception's message
// at either level.
void Report(const ReportedFailureException& failure) {
  if (failure.Log() == FailureLog::Warning) engine::Debug::LogWarning(failure.Cause());
  FlowText::ShowFailure(failure.what());
}

}  // namespace

void ScoreImporter::ImportScore(OnScoreImported onScoreImported) {
  FileBrowserDialog::Options options;
  options.isExport = false;
  options.startingPath = FlowText::FolderOf(UserSettings::Active ? UserSettings::Active->LastImportPath : std::string());
  options.extensionFilters = {
      {Language::Get("all-files"), {}},
      {Language::Get("xml-files") + " (.xml, .musicxml, .mxl)", {"xml", "musicxml", "mxl"}},
      {Language::Get("midi-files") + " (.mid, .midi)", {"mid", "midi"}},
  };
  options.onConfirm = [onScoreImported](const std::string& path, const FileBrowserDialog::Done& done) {
    auto* wait = InformationDialog_WithoutInteraction::Create(Language::Get("importing"));
    engine::Ref<Dialog> waitRef(wait);
    // The import runs inside this callback, after the notice has opened. By then the confirm
    // handler has returned, so path, handler and `done` are captured as copies.
    wait->OnEndOpenAnimation.Add([path, onScoreImported, done, waitRef] {
      ImportPath(path, onScoreImported, done);
      if (waitRef) waitRef->Close();
    });
  };
  FileBrowserDialog::Create(std::move(options));
}

void ScoreImporter::ImportPath(const std::string& path, const OnScoreImported& onScoreImported, const std::function<void(bool)>& done) {
  const FileSystemPathWrapper file(path);
  ScorePtr score;
  try {
    score = ScoreFormats::Import(file);
  } catch (const ImportFailedException& failure) {
    // The score stays null here, and the handler below is still called with it, which is how the
    // caller learns of the failure.
    Report(failure);
  }
  // The caller's handler runs guarded too: when it throws, it hears once more, of no score.
  bool handlerFailed = false;
  try {
    onScoreImported(score, file);
  } catch (const MusicXMLImporterException& e) {
    FlowText::ShowFailure(e.what());
    handlerFailed = true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
    FlowText::ShowFailure(IoText::ImportFailed("msg-unknown-error"));
    handlerFailed = true;
  }
  if (handlerFailed) {
    // Dropping the score makes `success` false, so a score that the handler could not take counts
    // as a failed import: `done` gets false and the last path stays unchanged.
    score.reset();
    try {
      onScoreImported(nullptr, file);
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(e.what());
    }
  }
  const bool success = score != nullptr;
  done(success);
  if (success && UserSettings::Active) FlowText::RememberPath(UserSettings::Active->LastImportPath, path);
}

}  // namespace melodeck
