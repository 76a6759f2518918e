#include "RenderCommand.h"

#include <algorithm>
#include <cmath>
#include <ostream>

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
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/ScorePrefabs.h"

namespace melodeck {

namespace {
SheetSkinType SkinNamed(const std::string& name) {
  if (name == "Large") return SheetSkinType::Large;
  if (name == "Medium") return SheetSkinType::Medium;
  if (name == "Small") return SheetSkinType::Small;
  throw ToolUsageError("unknown skin " + name);
}
}  // namespace

int RenderCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() < 2) throw ToolUsageError("render needs SCORE and OUT.png");
  const std::string scoreFile = args[0], picture = args[1];
  float width = -1;
  SheetSkinType skin = SheetSkinType::Medium;
  bool panoramic = false, rhythmic = false;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--width" && i + 1 < args.size()) {
      try {
        width = std::stof(args[++i]);
      } catch (const std::exception&) {
        throw ToolUsageError("--width needs a number");
      }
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

  const engine::Rect bounds = sheet->GetSheetBounds();
  const float pixelsPerUnit = std::min(1.0f, 12000.0f / std::max(bounds.width, bounds.height));
  const int w = std::max(1, static_cast<int>(std::lround(bounds.width * pixelsPerUnit)));
  const int h = std::max(1, static_cast<int>(std::lround(bounds.height * pixelsPerUnit)));
  auto* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->transform().set_position({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->set_orthographicSize(bounds.height / 2);
  camera->set_aspect(bounds.width / bounds.height);
  camera->set_backgroundColor(engine::Color::white());
  const engine::PixelBuffer image = engine::Screenshot::CaptureCamera(*camera, w, h);
  if (!engine::Screenshot::SavePng(picture, image)) throw std::runtime_error("cannot write " + picture);
  out << picture << " " << w << "x" << h << "\n";
  return 0;
}

}  // namespace melodeck
