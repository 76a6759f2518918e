/*
 * Lays a score out as a sheet and writes it as one or more PNG files. Run checks the options,
 * loads the score, sets up an engine with a software backend and lets ScoreObject build the
 * layout. MeasureLines then reads where the lines lie, PictureBands chooses the cuts and a common
 * scale, and one camera is moved from band to band to capture each picture. The sheet has to be
 * loaded and stepped before its bounds and lines are read.
 */
#include "RenderCommand.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "PictureBands.h"
#include "ToolUsageError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "score/SaveLoad.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/StaffObject.h"

namespace melodeck {

namespace {

// The largest side of a picture, in pixels.
constexpr int kLargestPicture = 12000;

// The names must match exactly, capital letter included; "medium" is a usage error.
SheetSkinType SkinNamed(const std::string& name) {
  if (name == "Large") return SheetSkinType::Large;
  if (name == "Medium") return SheetSkinType::Medium;
  if (name == "Small") return SheetSkinType::Small;
  throw ToolUsageError("unknown skin " + name);
}
// The drawn measure lines from top to bottom: from the top of the first staff's line to the
// bottom of the last staff's, each with the measures' highlight margin.
std::vector<PictureBands::Line> MeasureLines(const ScoreObject& sheet) {
  std::vector<PictureBands::Line> lines;
  const auto& staves = sheet.StaffObjects();
  // An empty result is allowed: PictureBands::Split then treats the whole sheet as a single line.
  if (staves.empty() || !staves.front() || !staves.back() || staves.front()->MeasureObjects.empty()) return lines;
  const StaffObject& first = *staves.front();
  const StaffObject& last = *staves.back();
  const MeasureObject* measure = first.MeasureObjects.front().get();
  // Half the highlight's height, brought from the measure's units to the sheet's by the local
  // scale: a height of 100 at scale 0.5 gives a margin of 25. Without a highlight the margin is 0.
  const float margin = measure != nullptr && measure->Highlight != nullptr
                           ? measure->Highlight->size().y / 2 * sheet.transform().localScale().y
                           : 0.0f;
  const int count = first.MeasureObjects.back() ? first.MeasureObjects.back()->IndexOfMeasureLine + 1 : 0;
  for (int i = 0; i < count; ++i) {
    if (first.StaffBackgroundsParent == nullptr || last.StaffBackgroundsParent == nullptr ||
        i >= first.StaffBackgroundsParent->childCount() || i >= last.StaffBackgroundsParent->childCount()) {
      break;
    }
    // y grows upward, so adding the margin raises the top and subtracting it lowers the bottom.
    lines.push_back({first.StaffBackgroundsParent->GetChild(i).position().y + margin,
                     last.StaffBackgroundsParent->GetChild(i).position().y - margin});
  }
  return lines;
}

// OUT.png as OUT-2.png, in the same folder.
std::string NumberedPicture(const std::string& picture, int number) {
  const std::filesystem::path path(picture);
  // The number goes between stem and extension: "out/song.png" with 2 becomes "out/song-2.png".
  return (path.parent_path() / (path.stem().string() + "-" + std::to_string(number) + path.extension().string())).string();
}

}  // namespace

int RenderCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() < 2) throw ToolUsageError("render needs SCORE and OUT.png");
  const std::string scoreFile = args[0], picture = args[1];
  // Stays -1 without --width and is handed to ReloadScore like that.
  float width = -1;
  SheetSkinType skin = SheetSkinType::Medium;
  bool panoramic = false, rhythmic = false;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that lacks its value fails this condition and ends as an unknown option below.
    if (a == "--width" && i + 1 < args.size()) {
      try {
        width = std::stof(args[++i]);
      } catch (const std::exception&) {
        throw ToolUsageError("--width needs a number");
      }
      // The negated range also refuses NaN, for which both comparisons are false.
      if (!(width >= 200 && width <= 20000)) throw ToolUsageError("--width must lie between 200 and 20000");
    } else if (a == "--skin" && i + 1 < args.size()) {
      skin = SkinNamed(args[++i]);
    } else if (a == "--panoramic") {
      panoramic = true;
    } else if (a == "--rhythmic") {
      rhythmic = true;
    } else {
      throw ToolUsageError("unknown render option " + a);
    }
  }
  ScorePtr score = SaveLoad::LoadScore(scoreFile);

  engine::EngineOptions options;
  options.fixedDeltaTime = 1.0f / 60.0f;
  engine::Engine engine(options);
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(64, 64));
  // Plain engraving: no pitch colours, no faces.
  auto settings = std::make_shared<ScoreSettings>();
  settings->SetUseNoteColors(false);
  settings->SetUseNoteFaces(false);
  settings->SetUseRhythmicSheet(rhythmic);
  settings->SetUsePanoramicMode(panoramic);
  ScoreSettings::Active = settings;
  ScorePools::Initialize();
  auto* sheetObject = engine::GameObject::Create("Score");
  auto* sheet = sheetObject->AddComponent<ScoreObject>();
  sheet->titleBlockTemplate = ScorePrefabs::TitleBlock();
  sheet->DynamicValuesConfig.SkinType = skin;
  sheet->Score = score;
  sheet->ReloadScore(width);
  engine.Step();

  // The scale is never above 1: bounds 2000 wide keep one pixel per unit, while bounds 20000 wide
  // get 12000 / 20000 = 0.6.
  const engine::Rect bounds = sheet->GetSheetBounds();
  // The scale fits the sheet's width; a sheet taller than a picture may be is cut between lines.
  const float pixelsPerUnit = std::min(1.0f, static_cast<float>(kLargestPicture) / bounds.width);
  // bounds.y is the lower edge, so the top passed to Split is bounds.y + bounds.height.
  const PictureBands pictures =
      PictureBands::Split(MeasureLines(*sheet), bounds.y + bounds.height, bounds.y, pixelsPerUnit, kLargestPicture);
  // Uses the scale that Split returns, not the one passed in, since Split may have lowered it to
  // fit a tall line. Width and heights must share it, or the pictures would be distorted.
  const int w = PictureBands::Pixels(bounds.width, pictures.pixelsPerUnit);
  auto* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->set_backgroundColor(engine::Color::white());
  for (size_t i = 0; i < pictures.bands.size(); ++i) {
    const PictureBands::Band& band = pictures.bands[i];
    const float height = band.top - band.bottom;
    const int h = PictureBands::Pixels(height, pictures.pixelsPerUnit);
    // Centres the camera on the band. For a band from 100 down to 40 the height is 60, the centre
    // lies at y = 70 and the orthographic size, half the visible height, is 30.
    cameraObject->transform().set_position({bounds.x + bounds.width / 2, band.bottom + height / 2, -10});
    camera->set_orthographicSize(height / 2);
    camera->set_aspect(bounds.width / height);
    const std::string name = pictures.bands.size() == 1 ? picture : NumberedPicture(picture, static_cast<int>(i) + 1);
    const engine::PixelBuffer image = engine::Screenshot::CaptureCamera(*camera, w, h);
    // A failed write ends the run; pictures saved for earlier bands stay on disk.
    if (!engine::Screenshot::SavePng(name, image)) throw std::runtime_error("cannot write " + name);
    out << name << " " << w << "x" << h << "\n";
  }
  return 0;
}

}  // namespace melodeck
