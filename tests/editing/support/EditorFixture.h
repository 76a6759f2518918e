#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/ClipboardManager.h"
#include "editing/EditingInstances.h"
#include "editing/EditingTemplates.h"
#include "editing/NotificationSystem.h"
#include "editing/UndoSystem.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "score/Score.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/StaffObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/SheetTestScene.h"

namespace editing_test {

// A headless editor: a score drawn on the sheet with its selections controller, the undo history
// and the clipboard set up as the editor installs a score, the notification layer, the dialog
// templates and the English texts. Undo, Redo and part or staff commits do what the editor's
// commands do after the history has moved; a step's selection comes back exactly as stored.
class EditorFixture {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<melodeck::NoteIndex>>;

  // What undo must give back: the score, the selection with chord members, and the cursor.
  struct State {
    std::shared_ptr<melodeck::Score> score;
    NoteIndexesPerStaff selection;
    melodeck::GlobalNoteIndex cursor;
  };

  explicit EditorFixture(melodeck::ScorePtr initialScore) {
    melodeck::Dialog::ResetForTests();
    melodeck::DialogTemplates::Register();
    melodeck::EditingDialogTemplates::Register();
    melodeck::EditingTemplates::Register();
    engine::GameObject::Create("[Application]")->AddComponent<melodeck::InputContextManager>();
    melodeck::Language::Load(melodeck::LanguageZone::en_gb, true);
    notifications = melodeck::EditingTemplates::CreateNotificationSystem();
    scene.Plain();
    selections = engine::GameObject::Create("Selections")->AddComponent<melodeck::SelectionsController>();
    selections->scoreObject = scene.sheet;
    Install(std::move(initialScore));
    scene.fixture.Step();
  }
  ~EditorFixture() {
    melodeck::Dialog::ResetForTests();
    engine::Tweens::Reset();
  }
  EditorFixture(const EditorFixture&) = delete;
  EditorFixture& operator=(const EditorFixture&) = delete;

  // Installs a score as the editor does: clipboard, fresh selections, the whole sheet, the
  // cursor and the history.
  void Install(melodeck::ScorePtr newScore) {
    score = std::move(newScore);
    melodeck::ClipboardManager::SetSize(static_cast<int>(score->AllStaves.size()));
    selections->Selections = std::make_unique<melodeck::ScoreSelections>(*score);
    scene.Draw(score);
    selections->ClearMouseAndKeyboardSelections();
    melodeck::UndoSystem::Setup(
        *score, [this] { return Selection(); },
        [this]() -> std::optional<melodeck::GlobalNoteIndex> { return selections->GetCursorNoteIndex(); });
  }

  [[nodiscard]] melodeck::ScoreObject& Sheet() const { return *scene.sheet; }
  [[nodiscard]] melodeck::NoteObject& Note(int s, int m, int n, int k = -1) const {
    return scene.sheet->GetNote(s, melodeck::NoteIndex(m, n, k));
  }
  [[nodiscard]] NoteIndexesPerStaff Selection() const {
    return melodeck::ScoreSelectionsExtensions::ToListOfLists(
        selections->Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
  }
  [[nodiscard]] int Steps() const { return melodeck::UndoSystem::History().Count(); }
  // The messages waiting to be shown, in order.
  [[nodiscard]] std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& data : notifications->Queue()) messages.push_back(data->Message);
    return messages;
  }

  [[nodiscard]] State Capture() const {
    return {std::make_shared<melodeck::Score>(*score), Selection(), selections->GetCursorNoteIndex()};
  }

  // Undo as the editor's command: move the history back, redraw, restore the step's selection.
  bool Undo() {
    if (!melodeck::UndoSystem::CanUndo()) return false;
    auto node = melodeck::UndoSystem::Undo(*score);
    AfterHistoryMove(node, true);
    return true;
  }
  bool Redo() {
    if (!melodeck::UndoSystem::CanRedo()) return false;
    auto node = melodeck::UndoSystem::Redo(*score);
    AfterHistoryMove(node, false);
    return true;
  }

  // A part or staff edit already applied to the score, committed as the editor does.
  void CommitPartOrStaffChanges(const std::vector<melodeck::PartOrStaffChange>& changes) {
    melodeck::UndoSystem::Add(*score, changes);
    RebuildAfterStructureChange();
  }

  // Equal measures, texts, parts with their names, instruments and switches, and staff lists.
  static ::testing::AssertionResult SameScore(const melodeck::Score& a, const melodeck::Score& b) {
    if (!(a == b)) return ::testing::AssertionFailure() << "the measures or texts differ";
    if (a.Parts.size() != b.Parts.size()) return ::testing::AssertionFailure() << "the part counts differ";
    for (size_t p = 0; p < a.Parts.size(); ++p) {
      if (!(*a.Parts[p] == *b.Parts[p])) return ::testing::AssertionFailure() << "part " << p << " differs";
    }
    if (a.AllStaves.size() != b.AllStaves.size()) return ::testing::AssertionFailure() << "the staff lists differ";
    for (const auto* s : {&a, &b}) {
      size_t i = 0;
      for (const auto& part : s->Parts) {
        for (const auto& staff : part->Staves) {
          if (i >= s->AllStaves.size() || s->AllStaves[i++] != staff) {
            return ::testing::AssertionFailure() << "AllStaves does not list the parts' staves";
          }
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Every drawn measure shows its model measure with one note object per entry.
  ::testing::AssertionResult SheetMatchesScore() const {
    const melodeck::ScoreObject& sheet = *scene.sheet;
    for (size_t o = 0; o < sheet.StaffObjects().size(); ++o) {
      const int s = sheet.StaffObjectIndexToStaffIndex().at(o);
      const melodeck::Staff& staff = *score->AllStaves.at(static_cast<size_t>(s));
      const auto& drawn = sheet.StaffObjects()[o]->MeasureObjects;
      if (drawn.size() != staff.Measures.size()) {
        return ::testing::AssertionFailure() << "staff " << s << " draws " << drawn.size() << " of "
                                             << staff.Measures.size() << " measures";
      }
      for (size_t m = 0; m < drawn.size(); ++m) {
        if (drawn[m]->Measure != staff.Measures[m] ||
            drawn[m]->NoteObjects.size() != staff.Measures[m]->Notes.size()) {
          return ::testing::AssertionFailure() << "measure " << m << " of staff " << s << " is drawn stale";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The live score, the shadow, the selection and the cursor as in `state`.
  ::testing::AssertionResult Matches(const State& state, bool withSelection = true) const {
    if (auto same = SameScore(*score, *state.score); !same) return same << " (live score)";
    if (auto same = SameScore(melodeck::UndoSystem::Score(), *state.score); !same) return same << " (shadow score)";
    if (!withSelection) return ::testing::AssertionSuccess();
    if (Selection() != state.selection) {
      return ::testing::AssertionFailure() << "the selection is " << Text(Selection()) << ", not " << Text(state.selection);
    }
    if (!(selections->GetCursorNoteIndex() == state.cursor)) {
      return ::testing::AssertionFailure() << "the cursor is at " << selections->GetCursorNoteIndex().ToString()
                                           << ", not " << state.cursor.ToString();
    }
    return ::testing::AssertionSuccess();
  }

  static std::string Text(const NoteIndexesPerStaff& lists) {
    std::string text;
    for (size_t s = 0; s < lists.size(); ++s) {
      text += "[";
      for (const auto& index : lists[s]) text += "(" + index.ToString() + ")";
      text += "]";
    }
    return text;
  }

  melodeck::FrameworkInstances framework;
  melodeck::EditingInstances editing;
  sheet_test::SheetTestScene scene;
  melodeck::NotificationSystem* notifications = nullptr;
  melodeck::SelectionsController* selections = nullptr;
  melodeck::ScorePtr score;

 private:
  void AfterHistoryMove(const melodeck::UndoSystem::NodePtr& node, bool isUndo) {
    using melodeck::MeasureChangesHistoryNode;
    if (score->GetFirstVisibleStaffIndex() == -1 && !score->Parts.empty()) score->Parts[0]->IsVisible = true;
    scene.sheet->UpdateStaffObjectIndexLists();
    selections->DeselectAllNotes();
    selections->DeselectAllDecorators();
    MoveCursorToStart();
    auto measureNode = std::dynamic_pointer_cast<MeasureChangesHistoryNode>(node);
    if (!measureNode) {
      RebuildAfterStructureChange();
      return;
    }
    scene.sheet->ReloadMeasures(isUndo ? *measureNode->ReversedMeasureChanges : measureNode->MeasureChanges);
    if (isUndo) {
      Restore(measureNode->OriginalSelectedNoteIndexes, measureNode->OriginalCursorPosition);
    } else if (auto next = std::dynamic_pointer_cast<MeasureChangesHistoryNode>(melodeck::UndoSystem::GetRedoNode())) {
      // The selection the user had just before the step that follows.
      Restore(next->OriginalSelectedNoteIndexes, next->OriginalCursorPosition);
    } else {
      Restore(measureNode->NewSelectedNoteIndexes, measureNode->NewCursorPosition);
    }
  }

  // Puts the stored selection back staff by staff. Selecting the lists through the controller
  // would align the staves in time again, which does not always give the same selection back.
  void Restore(const std::optional<NoteIndexesPerStaff>& selection, const std::optional<melodeck::GlobalNoteIndex>& cursor) {
    if (selection) {
      for (size_t s = 0; s < selection->size() && s < score->AllStaves.size(); ++s) {
        melodeck::StaffSelections& staff = selections->Selections->StaffAt(static_cast<int>(s));
        for (const melodeck::NoteIndex& entry : (*selection)[s]) (void)staff.SelectNote(*score->AllStaves[s], entry);
      }
      selections->ReselectNotesAndMeasures();
    }
    if (cursor) {
      selections->ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt, melodeck::BehaviourOptions::None,
                                        melodeck::SelectionRectOptions::ReportNotes, melodeck::CursorOptions::None);
    }
  }

  void MoveCursorToStart() {
    const int staff = score->GetFirstVisibleStaffIndex();
    if (staff < 0) return;
    selections->ChangeCursorNoteIndex(melodeck::GlobalNoteIndex(staff, 0, 0, -1), std::nullopt, std::nullopt);
  }

  void RebuildAfterStructureChange() {
    scene.sheet->ReloadScore(-1);
    melodeck::ClipboardManager::SetSize(static_cast<int>(score->AllStaves.size()));
    selections->ClearSelections();
    selections->Selections = std::make_unique<melodeck::ScoreSelections>(*score);
    MoveCursorToStart();
  }
};

}  // namespace editing_test
