#pragma once

#include <functional>
#include <optional>
#include <string>

#include "io/OngoingExportInfo.h"
#include "io/common/ExportType.h"
#include "sheet/SheetSkinType.h"

namespace melodeck {

// The user's export of the drawn score: the choice of kind, the solfège question, the file
// browser, a wait notice, the writer of the chosen kind, and one message when anything fails.
class ScoreExporter {
 public:
  static constexpr SheetSkinType SKIN_TYPE_FOR_PDF = SheetSkinType::Medium;

  using OnCompleteExport = std::function<void(const FileSystemPathWrapper& path, bool success)>;
  // A writer step: writes the file and reports whether it succeeded.
  using WriterStep = std::function<void(const FileSystemPathWrapper& path, const std::function<void(bool)>& result)>;

  // `sheetZoomAndDrag` forces the skin of the pages; it must outlive the export.
  static void ShowExportDialog(ScoreObject& scoreObject, ISheetSkinSwitch& sheetZoomAndDrag, ScreenshotsExporter& screenshotsExport,
                               OnCompleteExport onCompleteExport);
  // From the choice on: the solfège question, then FinishExporting.
  static void OnExportTypeChosen(ExportType type);
  // Keeps the export's record; then the panoramic check, the browser and the writer.
  static void FinishExporting(ExportType type);
  // The writer step of a type; any other value throws std::invalid_argument ("Unknown ExportType 7").
  [[nodiscard]] static WriterStep GetCallbackFromExportType(ExportType type);
  // The default file name: the title cleaned as project folder names are; "new-file" for an empty
  // title or one of only dots.
  [[nodiscard]] static std::string DefaultFileName(const std::optional<std::string>& title);

  [[nodiscard]] static const OngoingExportInfo& exportInfo() { return exportInfo_; }

 private:
  static void ExportPDF(const FileSystemPathWrapper& path, const std::function<void(bool)>& result, bool withFaces);
  static void ExportMusicXML(const FileSystemPathWrapper& path, const std::function<void(bool)>& result);
  static void ExportMidi(const FileSystemPathWrapper& path, const std::function<void(bool)>& result);
  static void Complete(const FileSystemPathWrapper& path, bool success, const std::function<void(bool)>& result);

  static inline OngoingExportInfo exportInfo_;
};

}  // namespace melodeck
