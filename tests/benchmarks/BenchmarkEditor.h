/*
 * Sets up the real editor scene for benchmarks and moves it on one replayed input frame at a time.
 * The constructor chooses how to draw, registers templates, creates the persistent objects, fills
 * in settings and language, and only then builds the scene and adds the score. Step appends a
 * frame to a list shared with the replay driver and lets the driver run the engine on it, so
 * callers control both the mouse and the time.
 */
#pragma once

#include <memory>

#include "devtools/input/InputReplayDriver.h"
#include "editing/EditingInstances.h"
#include "editing/EditingTemplates.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/Melodeck.h"
#include "editor/MelodeckScene.h"
#include "editor/PointerHitCalculator.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/settings/UserSettings.h"
#include "score/Score.h"
#include "score/projects/ProjectStoreInstances.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

// The editor scene, headless, driven by replayed frames of the mouse; an empty scene without a score.
struct BenchmarkEditor {
  // The order of the members matters: paths and instances come before the engine, which is
  // destroyed ahead of them, and frames comes before the driver that is built from it.
  engine::Paths::Scope paths;
  FrameworkInstances framework;
  ProjectStoreInstances projectStore;
  EditingInstances editing;
  engine::Engine engine{[] {
    engine::EngineOptions o;
    // Ties the engine's fixed step to the driver's frame time, so replayed frames and engine time
    // keep the same pace.
    o.fixedDeltaTime = InputReplayDriver::kFrameTime;
    return o;
  }()};
  InputFramesPtr frames = std::make_shared<InputFrames>();
  InputReplayDriver driver{frames};
  MelodeckScene::Parts parts;

  // Drawn by the recording backend, or by SDL's software renderer into a 1280 x 800 surface as
  // the app draws without a GPU.
  enum class Drawing { Recorded, Software };

  explicit BenchmarkEditor(const ScorePtr& score, Drawing drawing = Drawing::Recorded) {
    if (drawing == Drawing::Software) {
      engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(1280, 800));
    } else {
      auto backend = std::make_unique<engine::RecordingRenderBackend>(1280, 800);
      // Set before the move below, after which this pointer is empty. Without kept geometry, the
      // recording does not hold on to what a long run draws.
      backend->keepGeometry = false;
      engine::RenderSystem::Get().SetBackend(std::move(backend));
    }
    // Registration has to come before the instantiation below, which looks templates up by their
    // path.
    DialogTemplates::Register();
    EditingDialogTemplates::Register();
    EditingTemplates::Register();
    PersistentTemplates::Register();
    {
      engine::ConstructionScope scope;
      engine::Templates::Instantiate(PersistentTemplates::EventSystemPath);
      engine::Templates::Instantiate(PersistentTemplates::ApplicationPath);
    }
    UserSettings::Active = UserSettings::GetDefault();
    // Marks the quick start as seen, so that it does not come up over the sheet being measured.
    UserSettings::Active->UniqueEvents.insert(Melodeck::kQuickStartEvent);
    Language::Load(LanguageZone::en_gb, true);
    MelodeckScene::Options options;
    options.audio = false;
    parts = MelodeckScene::Build(options);
    // One frame runs on the fresh scene before the score arrives and another after it, so callers
    // get a scene that has already processed its score.
    Step({0, 0}, PressedState::None);
    if (score) parts.melodeck->CreateScore(score);
    Step({0, 0}, PressedState::None);
  }
  void Step(engine::Vector2 mouse, PressedState left = PressedState::None) {
    FrameInputData frame = FrameInputData::GetInitializedFrame();
    frame.mousePosition = {mouse.x, mouse.y, 0};
    // The left button is kept in two places, the button list and the key map. Both get the same
    // state, so code reading either one sees the same press.
    if (left != PressedState::None) {
      (*frame.MouseButtons)[0] = left;
      (*frame.Keys)[engine::KeyCode::Mouse0] = left;
    }
    // Frames are added and never removed here, so the list grows by one with each step.
    frames->push_back(std::move(frame));
    driver.Step(engine);
  }
  // The screen point of a drawn note's collider centre.
  [[nodiscard]] engine::Vector2 NoteOnScreen(int staff, int measure, int note) const {
    const NoteObject& n = parts.scoreObject->GetNote(staff, measure, note);
    const engine::Vector3 s = parts.pointerHitCalculator->WorldToScreenPosition(n.ColliderObj->bounds().center);
    return {s.x, s.y};
  }
};

}  // namespace melodeck
