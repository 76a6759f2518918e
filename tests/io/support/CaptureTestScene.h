/*
 * Sets up a headless scene for page capture tests and lets them make a chosen read-back fail.
 * CaptureScene puts a FailingReadBackend into the render system and keeps a plain pointer to it,
 * through which a test sets failures or hooks before it starts a capture. Draw then builds the
 * sheet for a score, such as one from Staves, and collects the exporter's failure texts in
 * failures.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "framework/Language.h"
#include "io/HeadlessSheetScene.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/support/ZooScores.h"
#include "support/TestEnvironment.h"

namespace capture_test {

// The software renderer, failing the read-back of a chosen capture.
class FailingReadBackend : public engine::RenderBackend {
 public:
  explicit FailingReadBackend(std::unique_ptr<engine::SdlRenderBackend> inner) : inner_(std::move(inner)) {}

  // The nth read-back from now on fails (0: none).
  int failNthRead = 0;
  // Running total of read-backs, failed ones included. failNthRead is compared with this total, so
  // after two read-backs a value of 3 fails the next one; 0 matches none, as the total is at least
  // 1 when compared.
  int reads = 0;
  // Called at every read-back, before it is made: what the capture shows is in the scene then.
  std::function<void()> onRead;
  engine::SdlRenderBackend& inner() { return *inner_; }

  engine::BackendTexture CreateTexture(int w, int h, engine::TextureUsage usage, engine::FilterMode filter) override {
    return inner_->CreateTexture(w, h, usage, filter);
  }
  void UpdateTexture(engine::BackendTexture t, std::span<const engine::Color32> pixels) override { inner_->UpdateTexture(t, pixels); }
  void DestroyTexture(engine::BackendTexture t) override { inner_->DestroyTexture(t); }
  void SetTarget(engine::BackendTexture t) override { inner_->SetTarget(t); }
  void SetClip(engine::RectInt area) override { inner_->SetClip(area); }
  void Clear(engine::Color32 c) override { inner_->Clear(c); }
  void DrawTriangles(engine::BackendTexture t, std::span<const engine::RenderVertex> v, std::span<const int> i) override {
    inner_->DrawTriangles(t, v, i);
  }
  bool ReadPixels(engine::RectInt area, std::span<engine::Color32> out) override {
    // The hook runs before the count, so it can still set failNthRead for this same read-back.
    if (onRead) onRead();
    // A chosen failure returns without touching out or asking the inner backend.
    if (++reads == failNthRead) return false;
    return inner_->ReadPixels(area, out);
  }
  int screenWidth() const override { return inner_->screenWidth(); }
  int screenHeight() const override { return inner_->screenHeight(); }
  int maxTextureSize() const override { return inner_->maxTextureSize(); }
  void BeginFrame() override { inner_->BeginFrame(); }
  void EndFrame() override { inner_->EndFrame(); }

 private:
  std::unique_ptr<engine::SdlRenderBackend> inner_;
};

// A headless engine drawing with the software renderer, English texts, plain display settings
// and a drawn sheet with its page capture.
class CaptureScene {
 public:
  CaptureScene() {
    auto backend = std::make_unique<FailingReadBackend>(engine::SdlRenderBackend::CreateSoftware(64, 64));
    // The pointer must be taken before the move, which hands ownership to the render system; it is
    // valid only while that backend stays installed.
    renderer = backend.get();
    engine::RenderSystem::Get().SetBackend(std::move(backend));
    settings->SetUseNoteColors(false);
    settings->SetUseNoteFaces(false);
    melodeck::ScoreSettings::Active = settings;
    melodeck::Language::Load(melodeck::LanguageZone::en_gb, true);
  }
  ~CaptureScene() {
    // A fresh object replaces the test's settings, so Active does not stay null or keep these
    // values for the next test.
    melodeck::ScoreSettings::Active = std::make_shared<melodeck::ScoreSettings>();
    melodeck::Language::Unload();
  }

  // The result refers to the scene member, so a later Draw replaces what an earlier reference
  // shows. Failures are not cleared between calls.
  melodeck::HeadlessSheetScene& Draw(const melodeck::ScorePtr& score, melodeck::SheetSkinType skin = melodeck::SheetSkinType::Medium) {
    scene = melodeck::HeadlessSheetScene::Create(score, skin);
    // The callback holds this, so the CaptureScene must stay at its address while the exporter can
    // call it.
    scene.exporter->showFailure = [this](const std::string& text) { failures.push_back(text); };
    fx.Step();
    return scene;
  }

  // Declared first, so it is built before the other members and destroyed after them, the scene
  // included.
  testing_support::EngineFixture fx;
  FailingReadBackend* renderer = nullptr;
  std::shared_ptr<melodeck::ScoreSettings> settings = std::make_shared<melodeck::ScoreSettings>();
  melodeck::HeadlessSheetScene scene;
  std::vector<std::string> failures;
};

// `staves` staves in parts of one staff each, `measures` measures of quarter notes on each.
inline melodeck::ScorePtr Staves(int staves, int measures, const std::string& title = "Study") {
  using sheet_test::M;
  using sheet_test::N;
  // The nesting is part, staff, measure: Staves(2, 3) gives Part 1 and Part 2, each with one staff
  // of three equal measures, 24 notes in all.
  std::vector<std::pair<std::string, std::vector<std::vector<M>>>> parts;
  for (int s = 0; s < staves; ++s) {
    std::vector<M> line;
    for (int m = 0; m < measures; ++m) line.push_back(M{{N(1, "C5"), N(1, "E5"), N(1, "G5"), N(1, "B4")}});
    parts.push_back({"Part " + std::to_string(s + 1), {line}});
  }
  return sheet_test::MakeScore(parts, title, "Teacher");
}

}  // namespace capture_test
