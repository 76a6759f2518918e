#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "io/PrintState.h"
#include "io/common/FileSystemPathWrapper.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

// Turns the drawn sheet into a PDF of A4 pages: the measure lines that fit a page are shown alone
// and captured through a camera of its own as a JPEG of 2480 x 3508 pixels (A4 at 300 dpi), page
// after page. A line taller than a page has the sheet laid out wider for the capture. The editor's
// marks (selection, cursors, markers, hover outline, notices) are hidden meanwhile. The sheet is
// as it was afterwards, also when the export fails.
class ScreenshotsExporter : public engine::Component {
 public:
  static constexpr float A4_Width_MM = 210;
  static constexpr float A4_Height_MM = 297;
  static constexpr float A4_AspectRatio = 0.7070707f;
  static constexpr double A4_Width_Inches = 8.267716;
  static constexpr double A4_Height_Inches = 11.692914;
  static constexpr int Original_A4_Width_Pixels = 2480;
  static constexpr int Original_A4_Height_Pixels = 3508;
  static constexpr int MaxTextureSize = 16384;
  // The page size when an enlarged capture would exceed MaxTextureSize.
  static constexpr int Fallback_Width_Pixels = 11584;
  static constexpr int Fallback_Height_Pixels = 16384;
  static constexpr float PageTopMarginInScoreUnits = 180;
  static constexpr float PageBottomMarginInScoreUnits = 180;
  static constexpr float CameraDepth = -100;

  struct Page {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> jpeg;
  };

  engine::Ref<engine::Camera> screenshotCamera;
  engine::Ref<ScoreObject> scoreObject;
  // The editor's marks that the pages leave out; none when the sheet is drawn without the editor.
  PrintState::Marks marks;
  // Shows the failure message; an information dialog unless replaced.
  std::function<void(const std::string& text)> showFailure;

  void Awake() override;

  // Writes the PDF of the whole score to the path; false after a failure, which has been shown
  // and logged.
  bool ExportToPDF(const FileSystemPathWrapper& saveFolderPath);
  // The pages of the score as they would be written (the capture alone, without the failure
  // handling): throws on failure, leaving the sheet as it was.
  [[nodiscard]] std::vector<Page> CapturePages();
  // The same pages, each handed to `onPage` as soon as it is captured and not kept.
  void CapturePages(const std::function<void(Page&& page)>& onPage);

  // Shows or hides a measure line: the part names of the line (one per visible part) and, on every
  // staff, the line's background and its measures from `firstMeasureIndex` on. Returns the index
  // of the first measure after the line.
  static int MeasureLineSetActive(ScoreObject& scoreObject, int firstMeasureIndex, int lineIndex, bool active);
  // A capture's size within MaxTextureSize (else the fallback) and the renderer's largest texture
  // (`largest`), kept in proportion when it must shrink.
  static void FitCaptureSize(int& width, int& height, int largest);

 private:
  void PrepareCamera();
};

}  // namespace melodeck
