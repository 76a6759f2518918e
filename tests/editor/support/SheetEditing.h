#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/Notification.h"
#include "editing/UndoSystem.h"
#include "editor/Melodeck.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "editor/support/FigureDrag.h"
#include "editor/support/SavedReplay.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "score/Score.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/support/ZooScores.h"
#include "support/TempDir.h"

// The editor with a small score of two staves, edited by replayed gestures, and what the gesture
// tests look at afterwards.
namespace editor_test {

// Two treble staves of quarters, the second with an A6, then beamed eighths. The second staff lies
// under the toolbar at the start.
inline melodeck::ScorePtr TwoStaves() {
  using sheet_test::M;
  using sheet_test::N;
  const auto quarters = [](const char* a, const char* b, const char* c, const char* d) {
    return M{{N(1, a), N(1, b), N(1, c), N(1, d)}};
  };
  const auto eighths = [](const char* p) {
    return M{{N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p)}};
  };
  return sheet_test::MakeScore({{"Upper", {{quarters("C5", "C5", "E5", "F5"), eighths("G5")}}},
                                {"Lower", {{quarters("C4", "A6", "E4", "F4"), eighths("A4")}}}});
}

struct SheetEditing {
  SheetEditing() { Open(TwoStaves()); }
  SheetEditing(const SheetEditing&) = delete;
  SheetEditing& operator=(const SheetEditing&) = delete;
  // A kept run is replayed from its files in a fresh editor once this one is gone: what the test
  // did through calls instead of input (other than in Open's `prepare`) does not replay.
  ~SheetEditing() {
    if (!kept_) return;
    scene_.reset();
    EXPECT_TRUE(SavedReplay::SavesTheRecordedScore(run_.path(), [this](EditorScene& fresh) { OpenIn(fresh); }))
        << "the test's input frames, replayed from their file, give another score";
  }
  // Replaces the score, as opening another one does, and runs `prepare` on the editor; a kept
  // run starts here.
  void Open(const melodeck::ScorePtr& score, std::function<void(EditorScene&)> prepare = {}) {
    opened_ = std::make_shared<melodeck::Score>(*score);
    prepare_ = std::move(prepare);
    OpenIn(editor);
    firstFrame_ = editor.Frames()->size();
  }
  // Keeps the input since the score opened as a recorded-input file and the score it made as a
  // saved score file: the same file replayed must save the same score.
  void KeepRun() {
    SavedReplay::Record(editor, firstFrame_, run_.path());
    kept_ = true;
  }
  [[nodiscard]] melodeck::Score& Score() const { return editor.ScoreModel(); }
  [[nodiscard]] const melodeck::Note& NoteOf(int s, int m, int n) const {
    return *Score().AllStaves.at(static_cast<size_t>(s))->Measures.at(static_cast<size_t>(m))->Notes.at(static_cast<size_t>(n));
  }
  [[nodiscard]] int StepOf(int s, int m, int n) const { return NoteOf(s, m, n).Pitch->ToTotalStep(); }
  // Moves the pressed pointer vertically, a pixel a frame, until `step` gives `target`.
  bool MoveUntil(engine::Vector2& pointer, const std::function<int()>& step, int target) {
    for (int i = 0; i < 400 && step() != target; ++i) {
      pointer.y += step() < target ? 1.0f : -1.0f;
      editor.MoveMouse(pointer);
    }
    return step() == target;
  }
  // Every drawn note of the first measures shows the model's note.
  [[nodiscard]] ::testing::AssertionResult DrawnNotesBound() const {
    for (int s = 0; s < static_cast<int>(Score().AllStaves.size()); ++s) {
      const auto& measures = Score().AllStaves[static_cast<size_t>(s)]->Measures;
      for (int m = 0; m < 2 && m < static_cast<int>(measures.size()); ++m) {
        const auto& notes = measures[static_cast<size_t>(m)]->Notes;
        for (size_t n = 0; n < notes.size(); ++n) {
          if (editor.parts.scoreObject->GetNote(s, m, static_cast<int>(n)).Note != notes[n]) {
            return ::testing::AssertionFailure() << "staff " << s << " measure " << m << " note " << n << " is stale";
          }
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  // Undo of everything gives the first score, redo of everything the last one.
  void ExpectHistoryWalks(const melodeck::Score& first, const melodeck::Score& last) {
    while (melodeck::UndoSystem::CanUndo()) {
      editor.Actions().Undo();
      editor.Idle();
    }
    EXPECT_TRUE(Score() == first);
    while (melodeck::UndoSystem::CanRedo()) {
      editor.Actions().Redo();
      editor.Idle();
    }
    EXPECT_TRUE(Score() == last);
  }

  std::unique_ptr<EditorScene> scene_ = std::make_unique<EditorScene>();
  EditorScene& editor = *scene_;

 private:
  void OpenIn(EditorScene& scene) const {
    scene.parts.melodeck->CreateScore(std::make_shared<melodeck::Score>(*opened_));
    scene.Idle(2);
    if (prepare_) prepare_(scene);
  }

  testing_support::TempDir run_;
  melodeck::ScorePtr opened_;
  std::function<void(EditorScene&)> prepare_;
  size_t firstFrame_ = 0;
  bool kept_ = false;
};

inline std::vector<float> Lengths(const melodeck::Score& score, int s, int m) {
  std::vector<float> values;
  for (const auto& note : score.AllStaves.at(static_cast<size_t>(s))->Measures.at(static_cast<size_t>(m))->Notes) {
    values.push_back(note->Length.Value);
  }
  return values;
}

// One finger of a touch frame.
inline engine::Touch Finger(engine::Vector2 at, engine::TouchPhase phase, int id = 0) {
  engine::Touch finger;
  finger.fingerId = id;
  finger.position = at;
  finger.phase = phase;
  return finger;
}

// How many shown toasts carry the text.
inline int Shown(const std::string& text) {
  int n = 0;
  for (auto* toast : engine::GameObject::FindObjectsOfType<melodeck::Notification>()) {
    if (toast->Text.alive() && toast->Text->text() == text && toast->gameObject().activeInHierarchy()) ++n;
  }
  return n;
}

// Clicks a toolbar control, as a user switching modes does.
inline void ClickToolbarControl(EditorScene& editor, const engine::Component& control) {
  const auto corners = dynamic_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners();
  const engine::Vector3 screen = editor.parts.uiCamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  editor.Click({screen.x, screen.y});
  editor.Idle();
}

// Clicks a control of the open dialog, whose canvas lies over the screen in pixels.
inline void ClickDialogControl(EditorScene& editor, const engine::GameObject& control) {
  const auto corners = dynamic_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners();
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  editor.Click({centre.x, centre.y});
  editor.Idle(2);
}

template <class D>
D* ShownDialog() {
  for (auto* dialog : engine::GameObject::FindObjectsOfType<D>()) {
    if (dialog->isShowing()) return dialog;
  }
  return nullptr;
}

// A screen point of the sheet where the hit test finds `type` (and `fits`), searched row by row.
inline std::optional<engine::Vector2> FindOnScreen(
    SheetEditing& f, melodeck::SheetActionsUtils::PointerHitType type,
    const std::function<bool(const melodeck::SheetActionsUtils::PointerHitData&)>& fits = {}) {
  f.editor.MoveMouse(f.editor.NoteOnScreen(0, 0, 0));
  auto& hits = *f.editor.parts.pointerHitCalculator;
  for (float y = 600; y > 100; y -= 3) {
    for (float x = 5; x < 1275; x += 3) {
      engine::Vector3 world = f.editor.parts.sheetCamera->ScreenToWorldPoint({x, y, 0});
      world.z = 0;
      const auto hit = hits.CalculatePointerHit(melodeck::SheetActionsUtils::State::Select, world);
      if (hit.PointerHitType == type && (!fits || fits(hit))) return engine::Vector2{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace editor_test
