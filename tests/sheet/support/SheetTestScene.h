#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/SheetSprites.h"
#include "support/TestEnvironment.h"

namespace sheet_test {

// A headless engine with fresh pools, display settings and one drawn score object; geometry
// tests use the recording backend, pictures the software renderer.
struct SheetTestScene {
  testing_support::EngineFixture fixture;
  std::shared_ptr<melodeck::ScoreSettings> settings = std::make_shared<melodeck::ScoreSettings>();
  melodeck::ScoreObject* sheet = nullptr;

  explicit SheetTestScene(bool software = false) {
    if (software) engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(64, 64));
    melodeck::ScoreSettings::Active = settings;
    melodeck::ScorePools::poolParent.reset();
    melodeck::ScorePools::Initialize();
    sheet = engine::GameObject::Create("Score")->AddComponent<melodeck::ScoreObject>();
  }
  ~SheetTestScene() { melodeck::ScoreSettings::Active = std::make_shared<melodeck::ScoreSettings>(); }

  // Plain engraving: no pitch colours and no faces.
  void Plain() {
    settings->SetUseNoteColors(false);
    settings->SetUseNoteFaces(false);
  }

  void Draw(const melodeck::ScorePtr& score, float width = -1) {
    sheet->Score = score;
    sheet->ReloadScore(width);
  }

  // The picture folder: MELODECK_GALLERY_DIR when set (to look at), else the test's cache.
  [[nodiscard]] std::filesystem::path PictureFolder() const {
    const char* dir = std::getenv("MELODECK_GALLERY_DIR");
    std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : fixture.cache().path();
    std::filesystem::create_directories(folder);
    return folder;
  }

  // The whole sheet drawn by the software renderer at `pixelsPerUnit`.
  engine::PixelBuffer Capture(float pixelsPerUnit = 0.8f) {
    fixture.Step();
    return CaptureRegion(sheet->GetSheetBounds(), pixelsPerUnit);
  }

  // A world rectangle of the sheet.
  engine::PixelBuffer CaptureRegion(engine::Rect bounds, float pixelsPerUnit) {
    auto* cameraObject = engine::GameObject::Create("Picture Camera");
    cameraObject->transform().set_position({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_orthographicSize(bounds.height / 2);
    camera->set_aspect(bounds.width / bounds.height);
    camera->set_backgroundColor(engine::Color::white());
    auto image = engine::Screenshot::CaptureCamera(*camera, static_cast<int>(bounds.width * pixelsPerUnit),
                                                   static_cast<int>(bounds.height * pixelsPerUnit));
    engine::Object::DestroyImmediate(cameraObject);
    return image;
  }
};

}  // namespace sheet_test
