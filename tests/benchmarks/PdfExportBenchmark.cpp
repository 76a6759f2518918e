/*
 * Measures PDF export and plain sheet rendering on a generated two-staff score, using SDL's
 * software renderer. Each benchmark builds its own scene, which brings up the engine, render
 * backend, settings and language before the sheet is laid out. One benchmark times repeated
 * exports, one times a single offscreen render of comparable size, and one compares a long score
 * with a short one. The comparison takes its memory figures from Linux's /proc, so the peak must
 * be reset just before the export being measured.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlRenderBackend.h"
#include "framework/Language.h"
#include "io/HeadlessSheetScene.h"
#include "io/ScreenshotTakerPlayMode.h"
#include "score/settings/ScoreSettings.h"
#include "score/Measure.h"
#include "score/Note.h"
#include "score/Part.h"
#include "score/Staff.h"

using namespace melodeck;

namespace {

// Two staves of quarter notes, 88 measures: long enough for ten A4 pages.
constexpr int kMeasures = 88;

// Each measure gets four quarters on steps 0, 2, 4 and 6, which exactly fill its 4/4. The list of
// staves is refreshed last, once both parts are attached.
ScorePtr TwoStaves(int measures) {
  auto score = std::make_shared<Score>();
  score->Title = "Ten Pages";
  score->Author = "Benchmark";
  for (const char* name : {"Flute", "Cello"}) {
    auto part = std::make_shared<Part>();
    part->Name = name;
    auto staff = std::make_shared<Staff>();
    for (int m = 0; m < measures; ++m) {
      auto measure = std::make_shared<Measure>();
      measure->Clef = Clef(ClefType::Treble, 0);
      measure->TimeSignature = TimeSignature(4, 4);
      measure->Bpm = 96;
      for (int step : {0, 2, 4, 6}) {
        auto note = std::make_shared<Note>();
        note->Length = Length(1);
        note->Pitch = {5, step, 0};
        measure->Notes.push_back(note);
      }
      staff->Measures.push_back(measure);
    }
    part->Staves.push_back(staff);
    score->Parts.push_back(part);
  }
  score->UpdateAllStavesList();
  return score;
}

// The engine is declared before the sheet, so it is constructed first and destroyed last, and
// outlives the scene objects that run in it.
struct Scene {
  engine::Engine engine;
  HeadlessSheetScene sheet;

  // Backend, active settings and language are process-wide state and are set before the sheet is
  // created. The closing step runs one engine frame, so callers start with a scene that has been
  // through a frame.
  explicit Scene(int measures = kMeasures) {
    engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(64, 64));
    auto settings = std::make_shared<ScoreSettings>();
    settings->SetUseNoteColors(false);
    settings->SetUseNoteFaces(false);
    ScoreSettings::Active = settings;
    Language::Load(LanguageZone::en_gb, true);
    sheet = HeadlessSheetScene::Create(TwoStaves(measures), SheetSkinType::Medium);
    engine.Step();
  }
};

// The whole export of the ten pages: capture, JPEG encoding, the PDF, the atomic write.
void PdfExportPerPage(benchmark::State& state) {
  Scene scene;
  const auto file = std::filesystem::temp_directory_path() / "melodeck-benchmark.pdf";
  // This capture runs outside the timed loop and only supplies the page count for the counter and
  // the per-item rate.
  size_t pages = scene.sheet.exporter->CapturePages().size();
  for (auto _ : state) {
    if (!scene.sheet.exporter->ExportToPDF(FileSystemPathWrapper(file.string()))) state.SkipWithError("the export failed");
  }
  std::filesystem::remove(file);
  state.counters["pages"] = static_cast<double>(pages);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pages));
}

// One plain offscreen render of the same sheet at a page's size: the first page's view with every
// line shown, drawn into a render texture and read back.
void PlainSheetRender(benchmark::State& state) {
  Scene scene;
  engine::Camera& camera = *scene.sheet.camera;
  const engine::Rect bounds = scene.sheet.sheet->GetSheetBounds();
  // The orthographic size is half the view's height: the sheet's width over the page's aspect
  // ratio gives the full height, and half of that makes the sheet span the page exactly.
  camera.set_orthographicSize(bounds.width / ScreenshotsExporter::A4_AspectRatio / 2);
  // Placing the centre one half-height below zero puts the view's top edge at y = 0; with a size
  // of 15, the view runs from 0 down to -30.
  camera.transform().set_position({bounds.x + bounds.width / 2, -camera.orthographicSize(), -10});
  auto texture = engine::RenderTexture::Create(ScreenshotsExporter::Original_A4_Width_Pixels, ScreenshotsExporter::Original_A4_Height_Pixels);
  camera.set_targetTexture(texture);
  for (auto _ : state) {
    camera.Render();
    // Reading the pixels back is part of the measured cost, so the timing covers the finished
    // image and not just the draw calls.
    benchmark::DoNotOptimize(engine::RenderSystem::Get().ReadPixels(texture.get()).pixels.data());
  }
  // The texture is declared after the scene and goes first, so the camera lets go of it here.
  camera.set_targetTexture(nullptr);
  state.SetItemsProcessed(state.iterations());
}

// The process's resident memory and its peak since the last reset, in bytes.
double StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon keeps a field from matching a longer name that starts the same way. For "VmRSS:
    // 2000 kB", stod skips the blanks and stops at the unit, giving 2000 * 1024 = 2048000 bytes.
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024.0;
  }
  return 0;
}

// Writing 5 makes Linux reset the process's peak resident size (VmHWM) to its current one. The
// temporary stream closes at the end of the statement, so the reset is done on return.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Zero pages marks a failed export.
struct ExportCost {
  double secondsPerPage = 0;
  double addedBytes = 0;
  size_t pages = 0;
};

// One export of a score of `measures` measures: the time per page and what the export adds to
// the resident memory at its peak.
ExportCost Export(int measures) {
  Scene scene(measures);
  const auto file = std::filesystem::temp_directory_path() / "melodeck-benchmark-pages.pdf";
  ExportCost cost;
  // The callback only counts pages and keeps none. Running before the baseline is read, it also
  // leaves memory retained from a first capture out of the added bytes.
  scene.sheet.exporter->CapturePages([&cost](ScreenshotsExporter::Page&&) { ++cost.pages; });
  ResetPeakResident();
  const double before = StatusBytes("VmRSS");
  const auto start = std::chrono::steady_clock::now();
  if (!scene.sheet.exporter->ExportToPDF(FileSystemPathWrapper(file.string()))) cost.pages = 0;
  // The lower bound of one page avoids a division by zero after a failure.
  cost.secondsPerPage = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(std::max<size_t>(cost.pages, 1));
  cost.addedBytes = StatusBytes("VmHWM") - before;
  std::filesystem::remove(file);
  return cost;
}

// About 40 pages against 4, in one run: time per page and memory the export adds.
void PdfPages40vs4(benchmark::State& state) {
  ExportCost few, many;
  for (auto _ : state) {
    // Integer arithmetic gives 88 * 4 / 10 = 35 measures here, against 352 in the long score.
    few = Export(kMeasures * 4 / 10);
    many = Export(kMeasures * 4);
    if (few.pages == 0 || many.pages == 0) state.SkipWithError("the export failed");
    state.SetIterationTime(many.secondsPerPage);
  }
  state.counters["pages_few"] = static_cast<double>(few.pages);
  state.counters["pages_many"] = static_cast<double>(many.pages);
  state.counters["ms_per_page_few"] = few.secondsPerPage * 1e3;
  state.counters["ms_per_page_many"] = many.secondsPerPage * 1e3;
  // A ratio near 1 means the time per page does not depend on the length of the score.
  state.counters["time_ratio"] = many.secondsPerPage / few.secondsPerPage;
  state.counters["added_MB_few"] = few.addedBytes / 1e6;
  state.counters["added_MB_many"] = many.addedBytes / 1e6;
  state.counters["memory_ratio"] = many.addedBytes / few.addedBytes;
}

}  // namespace

// With manual time, the reported figure is the long score's time per page, not the duration of the
// whole iteration.
BENCHMARK(PdfPages40vs4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfExportPerPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainSheetRender)->Unit(benchmark::kMillisecond)->Iterations(10);
