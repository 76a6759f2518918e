/*
 * Builds the editor scene inside a test engine and drives it with simulated input. Setup prepares
 * the global state, registers templates, loads settings and language, and then builds the scene.
 * Input methods edit one kept input state and go through Frame, which records a copy of it and
 * lets the replay driver step the engine once. Replay feeds recorded frames to the same driver,
 * and the query methods turn sheet objects into screen points that the mouse methods accept.
 */
#include "editor/support/EditorScene.h"

#include "editing/EditingTemplates.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/Melodeck.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/settings/Overlord.h"
#include "framework/settings/UserSettings.h"
#include "framework/input/InputContextManager.h"
#include "framework/input/PointerInput.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/screen/ScreenManager.h"
#include "framework/text/FontFallbackMaster.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"

namespace editor_test {

namespace {

// Only the size is passed on here; the choice of renderer is made in Setup, once the engine
// exists.
engine::EngineOptions EngineOptionsFor(const EditorScene::Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.width = options.width;
  engineOptions.height = options.height;
  return engineOptions;
}

}  // namespace

EditorScene::EditorScene() : EditorScene(Options()) {}

EditorScene::EditorScene(Options options) : fixture_(EngineOptionsFor(options)) { Setup(options); }

// The order matters: templates are registered before they are instantiated, and settings, language
// and project path are in place before the scene is built.
void EditorScene::Setup(Options options) {
  if (options.software) {
    engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(options.width, options.height));
  }
  melodeck::Dialog::ResetForTests();
  melodeck::InputContextManager::ResetForTests();
  melodeck::ScreenManager::ResetForTests();
  melodeck::PointerInput::ResetForTests();
  melodeck::DialogTemplates::Register();
  melodeck::EditingDialogTemplates::Register();
  melodeck::EditingTemplates::Register();
  // The driver shares the frame list, so frames that are appended later reach it without being
  // handed over.
  driver_ = std::make_unique<melodeck::InputReplayDriver>(frames_);
  {
    engine::ConstructionScope scope;
    melodeck::PersistentTemplates::Register();
    engine::GameObject* events = engine::Templates::Instantiate(melodeck::PersistentTemplates::EventSystemPath);
    // As the application sets it up.
    if (auto* pointer = events->GetComponent<melodeck::PointerInput>()) pointer->inputModesWithHoverWhenPressing = melodeck::InputModeFilter::TouchAndMouse;
    engine::Templates::Instantiate(melodeck::PersistentTemplates::ApplicationPath);
    auto* fonts = engine::GameObject::Create("Fonts")->AddComponent<melodeck::FontFallbackMaster>();
    melodeck::FontFallbackMaster::LanguageFontReplacement zh;
    zh.LanguageZone = melodeck::LanguageZone::zh_cn;
    zh.FontAsset = melodeck::FontAsset::ForFamily("WenQuanYi Micro Hei");
    zh.IsFirstFallback = true;
    // A single entry, for the default font, with a replacement for zh_cn alone.
    fonts->fontConfigs = {{melodeck::FontAsset::Default(), {zh}, {}}};
  }
  melodeck::UserSettings::Active = melodeck::UserSettings::GetDefault();
  // The event is entered in the fresh default settings before the scene is built, so the scene
  // start already finds it there.
  if (!options.tips) melodeck::UserSettings::Active->UniqueEvents.insert(melodeck::Melodeck::kQuickStartEvent);
  melodeck::Language::Load(options.zone, true);
  // makeProject wins over projectScorePath when both are set. It runs only now, when the fixture
  // and the registered templates are ready.
  melodeck::Overlord::ProjectScorePath = options.makeProject ? options.makeProject() : options.projectScorePath;
  melodeck::MelodeckScene::Options sceneOptions;
  sceneOptions.audio = false;
  parts = melodeck::MelodeckScene::Build(sceneOptions);
  // The scene gets two frames of its own before the test score replaces its empty one, and two
  // more afterwards.
  Idle(2);
  if (options.testScore) {
    parts.melodeck->ImportTestScore();
    Idle(2);
  }
}

// The body runs before the members are destroyed, so the driver, dialogs and tweens are let go
// while the engine is still alive.
EditorScene::~EditorScene() {
  driver_.reset();
  melodeck::Dialog::ResetForTests();
  engine::Tweens::Reset();
}

void EditorScene::Frame(const std::vector<const melodeck::ISimulatedAction*>& actions) {
  for (const auto* action : actions) action->Execute(state_);
  state_.ResetCache();
  // A copy is recorded, because state_ goes on changing and would otherwise alter frames already
  // in the list.
  frames_->push_back(melodeck::FrameInputData::Clone(state_));
  driver_->Step(fixture_.engine());
  for (const auto* action : actions) action->PostExecute(state_);
  // Scrolling belongs to one frame only. Without this, every later frame would scroll again by the
  // same amount.
  state_.mouseScrollDelta = {};
  if (state_.Axis) state_.Axis->clear();
  // A finger that began in this frame is resting in the next one, with no movement, unless Touch
  // gives a new list. So Touch with one finger and then Idle(2) holds it down for two more frames.
  if (state_.Touches) {
    // Lifted fingers are gone in the next frame; the others rest where they are.
    std::erase_if(*state_.Touches, [](const engine::Touch& t) {
      return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    });
    for (engine::Touch& t : *state_.Touches) {
      t.phase = engine::TouchPhase::Stationary;
      t.deltaPosition = {};
    }
    if (state_.Touches->empty()) state_.Touches.reset();
  }
  // A released button is reported as Up for one frame and then dropped, while a held one stays in
  // the map.
  if (state_.MouseButtons) std::erase_if(*state_.MouseButtons, [](const auto& e) { return e.second == melodeck::PressedState::Up; });
}

void EditorScene::Idle(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void EditorScene::MoveMouse(engine::Vector2 screen) {
  const melodeck::MouseMoveAction move(screen);
  Frame({&move});
}

void EditorScene::MouseDown(int button) {
  const melodeck::MouseDownAction down(button);
  Frame({&down});
}

void EditorScene::MouseUp(int button) {
  const melodeck::MouseUpAction up(button);
  Frame({&up});
}

void EditorScene::Click(engine::Vector2 screen, int button) {
  MoveMouse(screen);
  MouseDown(button);
  MouseUp(button);
}

void EditorScene::KeyDown(engine::KeyCode key) {
  const melodeck::KeyDownAction down({key});
  Frame({&down});
}

void EditorScene::KeyUp(engine::KeyCode key) {
  const melodeck::KeyUpAction up({key});
  Frame({&up});
}

// Press and release fall in separate frames, so the app runs one frame with the key down before it
// is let go.
void EditorScene::Tap(engine::KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void EditorScene::Scroll(float amount) {
  // The amount goes into both the scroll delta and the wheel axis, so code reading either sees the
  // same scroll. Frame clears both afterwards.
  state_.mouseScrollDelta = {0, amount};
  if (!state_.Axis) state_.Axis.emplace();
  (*state_.Axis)["Mouse ScrollWheel"] = amount;
  Frame();
}

void EditorScene::Touch(const std::vector<engine::Touch>& touches) {
  // The list replaces all fingers of the frame before, so those still down must be given again. An
  // empty list is seen for one frame, after which Frame removes it.
  state_.Touches = touches;
  if (!touches.empty()) state_.mousePosition = {touches.front().position.x, touches.front().position.y, 0};
  Frame();
}

// state_ is not touched, so the next Frame carries on from the input held before the replay, not
// from the last replayed frame.
void EditorScene::Replay(const melodeck::InputFrames& frames) {
  for (const melodeck::FrameInputData& frame : frames) {
    frames_->push_back(melodeck::FrameInputData::Clone(frame));
    driver_->Step(fixture_.engine());
  }
}

engine::Vector2 EditorScene::ScreenOf(engine::Vector3 world) const {
  const engine::Vector3 s = parts.pointerHitCalculator->WorldToScreenPosition(world);
  return {s.x, s.y};
}

engine::Vector2 EditorScene::NoteOnScreen(int staff, int measure, int note) const {
  const melodeck::NoteObject& n = parts.scoreObject->GetNote(staff, measure, note);
  // For a chord the first member stands for the whole; its collider's centre is preferred to its
  // position when it has a collider.
  const melodeck::NoteObject& head = n.IsChord() ? *n.ChordNoteObjects.front() : n;
  return ScreenOf(head.ColliderObj != nullptr ? head.ColliderObj->bounds().center : head.transform().position());
}

// The fractions run from the low corner of the highlight's box to its high one. For a box from (2,
// 0) to (6, 4), the defaults 0.5 and 0.1 give the sheet point (4, 0.4), which is then turned into
// a screen point. The highlight must carry a BoxCollider2D.
engine::Vector2 EditorScene::MeasureOnScreen(int staff, int measure, float fractionX, float fractionY) const {
  const melodeck::MeasureObject& m = parts.scoreObject->GetMeasure(staff, measure);
  const auto* box = m.Highlight->GetComponent<engine::BoxCollider2D>();
  const engine::Bounds b = box->bounds();
  const engine::Vector3 min = b.min(), max = b.max();
  return ScreenOf({min.x + (max.x - min.x) * fractionX, min.y + (max.y - min.y) * fractionY, 0});
}

// Reads through the score object on each call, so it gives the score that object holds at that
// moment.
melodeck::Score& EditorScene::ScoreModel() const { return *parts.scoreObject->Score; }

melodeck::SheetActionsUtils::State EditorScene::State() const { return parts.sheetActions->currentState(); }

}  // namespace editor_test
