/*
 * Photographs the drawn sheet page by page and streams the pages into a PDF. ExportToPDF opens the
 * file and creates the document; CapturePages works out the page geometry, hides every measure
 * line, then shows, captures and hides again the lines of one page at a time. All this is done on
 * the live sheet, so a guard notes its state beforehand and puts it back at the end or when an
 * exception passes through.
 */
#include "io/ScreenshotsExporter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "framework/dialogs/InformationDialog.h"
#include "io/ScreenshotTakerPlayMode.h"
#include "io/common/IoText.h"
#include "io/pdf/PdfDocument.h"
#include "sheet/MeasureObject.h"
#include "sheet/PartObject.h"
#include "sheet/StaffObject.h"

namespace melodeck {

namespace {

// Every object the capture shows and hides, with whether it showed before.
class Visibility {
 public:
  // Notes the state at the time of the call, so every object must be recorded before SetAll;
  // otherwise RestoreAll would bring back the hidden state.
  void Record(engine::GameObject* object) {
    if (object != nullptr) objects_.emplace_back(engine::Ref<engine::GameObject>(object), object->activeSelf());
  }
  void SetAll(bool active) {
    for (auto& [object, before] : objects_) {
      if (object && object->activeSelf() != active) object->SetActive(active);
    }
  }
  void RestoreAll() {
    for (auto& [object, before] : objects_) {
      if (object && object->activeSelf() != before) object->SetActive(before);
    }
  }

 private:
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> objects_;
};

// The objects of every measure line: measures, line backgrounds (as many as the first staff has)
// and part names.
Visibility MeasureLineObjects(ScoreObject& score) {
  Visibility objects;
  const auto& staves = score.StaffObjects();
  const int lines = staves.empty() || !staves.front() ? 0 : staves.front()->StaffBackgroundCount();
  for (const auto& staff : staves) {
    if (!staff) continue;
    for (const auto& measure : staff->MeasureObjects) objects.Record(measure ? &measure->gameObject() : nullptr);
    // A staff with fewer backgrounds than the first one is walked only as far as its own children
    // go.
    for (int i = 0; i < lines && staff->StaffBackgroundsParent != nullptr && i < staff->StaffBackgroundsParent->childCount(); ++i) {
      objects.Record(&staff->StaffBackgroundsParent->GetChild(i).gameObject());
    }
  }
  for (const auto& part : score.PartObjects()) objects.Record(part ? &part->gameObject() : nullptr);
  return objects;
}

// Undoes what the capture did to the sheet, whatever happened: the capturer goes, every line shows
// as before, a widened sheet gets its width and padding back, and the editor's marks show again.
class CaptureGuard {
 public:
  CaptureGuard(ScoreObject& score) : score_(&score), width_(score.SheetConfig.SheetWidth), padding_(score.SheetConfig.SheetPadding) {}
  CaptureGuard(const CaptureGuard&) = delete;
  CaptureGuard& operator=(const CaptureGuard&) = delete;
  // An exception leaving a destructor ends the program, so it is logged instead. After a
  // successful Restore(true) the call here returns at once.
  ~CaptureGuard() {
    try {
      Restore(false);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Restoring the sheet after the capture failed: ") + e.what());
    }
  }

  // After a success only a widened sheet is laid out again; after a failure the sheet always is,
  // since the failure may have come in the middle of a layout.
  void Restore(bool succeeded) {
    if (restored_) return;
    // Set before the work starts: if a step below throws, the destructor does not run the
    // restoring a second time.
    restored_ = true;
    // The capturer goes first, which frees the camera from its texture before the sheet changes.
    // The lines get their old state back before a possible new layout, and the marks come last
    // because PrintState has to know whether the sheet was laid out again.
    capturer.reset();
    if (hidden) objects.RestoreAll();
    const bool redraw = score_ && (widened || !succeeded);
    if (redraw) {
      score_->SheetConfig.SheetPadding = padding_;
      score_->ReloadScore(width_);
    }
    if (print) print->Restore(redraw ? PrintState::Layout::Redrawn : PrintState::Layout::Kept);
  }

  std::optional<PrintState> print;
  std::unique_ptr<ScreenshotTakerPlayMode> capturer;
  Visibility objects;
  bool hidden = false;
  bool widened = false;

 private:
  engine::Ref<ScoreObject> score_;
  // Width and padding are read when the guard is made, so it must exist before CapturePages widens
  // the sheet.
  float width_;
  float padding_;
  bool restored_ = false;
};

// The callers add or subtract half a measure's height, so this value serves as the middle of the
// line on that staff. A missing background throws, as the page geometry cannot be worked out
// without it.
float BackgroundY(const StaffObject& staff, int line) {
  if (staff.StaffBackgroundsParent == nullptr || line < 0 || line >= staff.StaffBackgroundsParent->childCount()) {
    throw CaptureFailedException("The drawn sheet has no background for measure line " + std::to_string(line));
  }
  return staff.StaffBackgroundsParent->GetChild(line).position().y;
}

}  // namespace

void ScreenshotsExporter::Awake() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  PrepareCamera();
}

// CapturePages calls this again before each export, so changes made to the camera since Awake do
// not reach the pages. The camera stays disabled until a capturer enables it.
void ScreenshotsExporter::PrepareCamera() {
  if (!screenshotCamera) return;
  screenshotCamera->set_depth(CameraDepth);
  screenshotCamera->set_enabled(false);
  screenshotCamera->set_aspect(A4_AspectRatio);
  screenshotCamera->set_backgroundColor(engine::Color::white());
  screenshotCamera->set_clearFlags(engine::CameraClearFlags::SolidColor);
  // The sheet only: no interface drawn into the pages.
  screenshotCamera->set_cullingMask(~engine::LayerMask::GetMask({"UI"}));
}

// Works in two steps: a size above MaxTextureSize is replaced by the fallback, then anything above
// the renderer's limit is scaled by the smaller ratio. For example, 20000 x 28000 becomes 11584 x
// 16384, and with a largest texture of 8192 that is halved to 5792 x 8192. The lower bound of 1
// keeps a side from being cut to zero.
void ScreenshotsExporter::FitCaptureSize(int& width, int& height, int largest) {
  if (width > MaxTextureSize || height > MaxTextureSize) {
    width = Fallback_Width_Pixels;
    height = Fallback_Height_Pixels;
  }
  const int limit = std::min(MaxTextureSize, largest);
  if (width > limit || height > limit) {
    const double scale = std::min(static_cast<double>(limit) / width, static_cast<double>(limit) / height);
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
  }
}

// `firstMeasureIndex` must be the first measure of that very line: the walk over each staff stops
// at the first measure of another line, so a wrong start switches no measures. The capture loop
// passes each returned index on as the start of the next line.
int ScreenshotsExporter::MeasureLineSetActive(ScoreObject& scoreObject, int firstMeasureIndex, int lineIndex, bool active) {
  const auto setActive = [active](engine::GameObject& object) {
    if (object.activeSelf() != active) object.SetActive(active);
  };
  const Score& score = *scoreObject.Score;
  const auto& staves = scoreObject.StaffObjects();
  const auto& parts = scoreObject.PartObjects();
  const std::vector<int>& staffIndexes = scoreObject.StaffObjectIndexToStaffIndex();
  const size_t n = static_cast<size_t>(std::count_if(score.Parts.begin(), score.Parts.end(), [](const PartPtr& p) { return p->IsVisible; }));
  size_t q = 0;
  int after = firstMeasureIndex;
  for (size_t k = 0; k < staves.size() && k < staffIndexes.size(); ++k) {
    if (!staves[k]) continue;
    StaffObject& staff = *staves[k];
    if (score.CreateStaffIndex(staffIndexes[k]).StaffIndexInPart == 0) {
      const size_t at = static_cast<size_t>(lineIndex) * n + q;
      if (at < parts.size() && parts[at]) setActive(parts[at]->gameObject());
      ++q;
    }
    if (staff.StaffBackgroundsParent != nullptr && lineIndex < staff.StaffBackgroundsParent->childCount()) {
      setActive(staff.StaffBackgroundsParent->GetChild(lineIndex).gameObject());
    }
    int m = firstMeasureIndex;
    for (; m >= 0 && m < static_cast<int>(staff.MeasureObjects.size()); ++m) {
      MeasureObject* measure = staff.MeasureObjects[static_cast<size_t>(m)].get();
      if (measure == nullptr || measure->IndexOfMeasureLine != lineIndex) break;
      setActive(measure->gameObject());
    }
    // Each staff overwrites this, so the result comes from the last staff present; without one it
    // stays `firstMeasureIndex`.
    after = m;
  }
  return after;
}

std::vector<ScreenshotsExporter::Page> ScreenshotsExporter::CapturePages() {
  std::vector<Page> pages;
  CapturePages([&pages](Page&& page) { pages.push_back(std::move(page)); });
  return pages;
}

// `onPage` runs while the sheet is still in its capture state, with the other lines hidden. If it
// throws, the capture ends and the guard restores the sheet.
void ScreenshotsExporter::CapturePages(const std::function<void(Page&& page)>& onPage) {
  if (!scoreObject || !screenshotCamera) throw CaptureFailedException("The capture has no sheet or no camera");
  ScoreObject& score = *scoreObject;
  engine::Camera& camera = *screenshotCamera;
  PrepareCamera();
  const auto& staves = score.StaffObjects();
  if (!score.IsDrawn() || staves.empty() || !staves.front() || staves.front()->MeasureObjects.empty() ||
      !staves.front()->MeasureObjects.front() || staves.front()->MeasureObjects.front()->Highlight == nullptr) {
    throw CaptureFailedException("The sheet shows no staff with drawn measures");
  }
  // Made before the first change to sheet or camera target, so that each exit from here on, by
  // return or exception, restores them.
  CaptureGuard guard(score);
  guard.print.emplace(score, marks);
  const int largest = engine::RenderSystem::Get().backend().maxTextureSize();

  // 1. Page geometry.
  const float s = score.transform().localScale().y;
  float B = score.GetSheetBounds().width;
  const float A = A4_AspectRatio;
  const float c = staves.front()->MeasureObjects.front()->Highlight->size().y / 2 * s;
  // The orthographic size is half the height of the view, so this makes the view as wide as the
  // sheet with A4 proportions. A sheet 70.7 wide gives a view about 100 high and a size of about
  // 50.
  camera.set_orthographicSize(B / A / 2);
  int captureWidth = Original_A4_Width_Pixels, captureHeight = Original_A4_Height_Pixels;
  FitCaptureSize(captureWidth, captureHeight, largest);
  guard.capturer = std::make_unique<ScreenshotTakerPlayMode>(camera, captureWidth, captureHeight);
  float M = PageTopMarginInScoreUnits * s;
  // Asks the score for its staves at each call, so it also gives the new positions after
  // ReloadScore.
  const auto y = [&score](size_t staff, int line) { return BackgroundY(*score.StaffObjects().at(staff), line); };
  const size_t lastStaff = staves.size() - 1;
  const float d = (y(0, 0) + c) - (y(lastStaff, 0) - c);
  const float H0 = B / A - 2 * M;
  float h = H0;

  // 2. A line taller than a page: the sheet is laid out wider.
  if (d > H0) {
    // With H0 = 80 and d = 100, k is 0.8, so width, padding and margin grow by 1.25. When the
    // sheet's bounds grow in step, the usable height becomes 80 / 0.8 = 100, just enough for the
    // line.
    const float k = H0 / d;
    const float W = score.SheetConfig.SheetWidth, P = score.SheetConfig.SheetPadding;
    guard.widened = true;
    score.SheetConfig.SheetPadding = P / k;
    score.ReloadScore(W / k);
    B = score.GetSheetBounds().width;
    camera.set_orthographicSize(B / A / 2);
    M /= k;
    h = B / A - 2 * M;
  }
  if (score.StaffObjects().empty() || score.StaffObjects().front()->MeasureObjects.empty()) {
    throw CaptureFailedException("The widened sheet shows no measures");
  }
  const float pageCentreX = score.GetSheetBounds().x + score.GetSheetBounds().width / 2;

  // 3. Every line hidden.
  guard.objects = MeasureLineObjects(score);
  // The objects are recorded only now because widening lays the sheet out again. The flag is set
  // before hiding starts, so a failure halfway through still brings the lines back.
  guard.hidden = true;
  guard.objects.SetAll(false);

  // 4. The pages.
  const StaffObject& first = *score.StaffObjects().front();
  const MeasureObject* lastMeasure = first.MeasureObjects.back().get();
  const int lines = lastMeasure != nullptr ? lastMeasure->IndexOfMeasureLine + 1 : 0;
  const float T = (score.SheetConfig.SheetInfoTopPadding + score.SheetConfig.SheetPadding) * s;
  const float D = score.StaffObjects().size() >= 2 ? score.SheetConfig.MultipleStavesYSpaceBetweenMeasureLines
                                                   : score.SheetConfig.SingleStaffYSpaceBetweenMeasureLines;
  // In front of everything the sheet draws.
  constexpr float cameraZ = -10;
  int line = 0, measure = 0;
  while (line < lines) {
    const float top = line == 0 ? M - T : M + y(0, line) + c;
    camera.transform().set_position({pageCentreX, top - camera.orthographicSize(), cameraZ});
    float S = 0;
    std::vector<std::pair<int, int>> shown;  // line, its first measure
    int j = line;
    for (; j < lines; ++j) {
      if (j == 0) S += -(y(0, 0) + c) - T;
      if (j == line) {
        S += d;
        // The first line of a page is not put off, since it would fit no better on the next one
        // and the outer loop would not advance. The view grows instead: S = 100 with d = 80
        // enlarges it by 1.25.
        if (S >= h + 0.001f) {
          // The view grows for this page and the following ones; its top stays.
          camera.set_orthographicSize(B / A / 2 * S / d);
          camera.transform().set_position({pageCentreX, top - camera.orthographicSize(), cameraZ});
          int width = static_cast<int>(guard.capturer->width() * S / H0);
          int height = static_cast<int>(guard.capturer->height() * S / H0);
          FitCaptureSize(width, height, largest);
          // The old capturer must go before the new one is made: its Dispose disables the camera
          // and clears the target, which would undo what the new constructor has just set.
          guard.capturer.reset();
          guard.capturer = std::make_unique<ScreenshotTakerPlayMode>(camera, width, height);
        }
      } else {
        S += D * s + d;
        if (S >= h + 0.001f) break;
      }
      // Kept for hiding the line again after the capture, as `measure` moves on to the next line.
      const int firstMeasure = measure;
      measure = MeasureLineSetActive(score, measure, j, true);
      shown.emplace_back(j, firstMeasure);
    }
    // The size is taken from the capturer, since FitCaptureSize may have made it smaller than the
    // size asked for.
    onPage({guard.capturer->width(), guard.capturer->height(), guard.capturer->TakeScreenShot(ImageFormat::JPG)});
    if (guard.widened && shown.size() == 1 && shown.front().first == 0) camera.set_orthographicSize(B / A / 2);
    for (const auto& [shownLine, firstMeasure] : shown) MeasureLineSetActive(score, firstMeasure, shownLine, false);
    // At least one line was shown, so j is greater than `line` and the loop ends.
    line = j;
  }

  // 5. The sheet as it was.
  guard.Restore(true);
}

bool ScreenshotsExporter::ExportToPDF(const FileSystemPathWrapper& saveFolderPath) {
  const auto fail = [this](const std::exception& e) {
    const std::string text = IoText::ExportFailed("msg-error-write-file");
    // Showing the message is guarded on its own, so that even when it throws the original cause is
    // still logged and the export returns false.
    try {
      if (showFailure) showFailure(text);
      else InformationDialog::Create(text);
    } catch (const std::exception& shown) {
      engine::Debug::LogError(std::string("The export failure could not be shown: ") + shown.what());
    }
    engine::Debug::LogWarning(e.what());
    return false;
  };
  // Each page goes into the file's temporary as it is captured; the file is replaced at the end.
  try {
    saveFolderPath.WriteAtomic([this](const engine::FileSystem::ByteWriter& write) {
      // The document passes its bytes straight to the file's writer, and the view only borrows
      // them for the call. Finish comes after the last page; if a capture throws, it is skipped
      // and the exception leaves through WriteAtomic to the handler below.
      PdfDocument document(A4_Width_Inches, A4_Height_Inches, [&write](std::span<const uint8_t> bytes) {
        write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      });
      CapturePages([&document](Page&& page) { document.AddImage(page.width, page.height, page.jpeg, true); });
      document.Finish();
    });
  } catch (const std::exception& e) {
    return fail(e);
  }
  return true;
}

}  // namespace melodeck
