/*
 * Builds a sheet and its page capture in dependency order: empty pools, the drawn sheet, the
 * camera, then the exporter that refers to both.
 */
#include "io/HeadlessSheetScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sheet/ScorePools.h"
#include "sheet/ScorePrefabs.h"

namespace melodeck {

HeadlessSheetScene HeadlessSheetScene::Create(const ScorePtr& score, SheetSkinType skin) {
  HeadlessSheetScene scene;
  ScorePools::poolParent.reset();
  ScorePools::Initialize();
  scene.sheet = engine::GameObject::Create("Score")->AddComponent<ScoreObject>();
  scene.sheet->titleBlockTemplate = ScorePrefabs::TitleBlock();
  // The skin and the score are in place before ReloadScore draws the sheet.
  scene.sheet->DynamicValuesConfig.SkinType = skin;
  scene.sheet->Score = score;
  scene.sheet->ReloadScore();
  auto* capture = engine::GameObject::Create("Screenshots Exporter");
  scene.camera = engine::GameObject::Create("Screenshot Camera", &capture->transform())->AddComponent<engine::Camera>();
  engine::Engine::Instance().BeginConstruction();
  scene.exporter = capture->AddComponent<ScreenshotsExporter>();
  // The camera and the sheet are handed to the exporter before EndConstruction closes the bracket
  // opened above.
  scene.exporter->screenshotCamera = scene.camera;
  scene.exporter->scoreObject = scene.sheet;
  engine::Engine::Instance().EndConstruction();
  return scene;
}

}  // namespace melodeck
