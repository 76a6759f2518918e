/*
 * Sends key and mouse events to a whole editor scene and reads the results from the score, the
 * selection, the undo history and the interaction state. In the fixture a recording toolbar
 * receives the toolbar commands, so the playback keys leave a list of calls; the digit test takes
 * it away, and the last test runs without the fixture to reach the editor's own toolbar. Time
 * passes in frames of a sixtieth of a second, so half a second of holding a key is 30 frames, and
 * tests call Idle where a result shows up on a later frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/UndoSystem.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editor/IToolbarCommands.h"
#include "editor/MobileBackButtonPressedEvent.h"
#include "editor/SheetActions.h"
#include "editor/SheetActionsKeyboard.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "sheet/DraggableMenuFigure.h"
#include "framework/EventListener.h"
#include "framework/Events.h"
#include "framework/dialogs/Dialog.h"
#include "engine/core/GameObject.h"
#include "framework/settings/UserSettings.h"
#include "player/SheetPlayer.h"
#include "player/events/SheetPlayingPositionChangedEvent.h"
#include "score/ClefTypeExtensions.h"
#include "score/Score.h"
#include "sheet/DecoratorObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;
using engine::KeyCode;
using melodeck::GlobalNoteIndex;
using State = melodeck::SheetActionsUtils::State;

namespace {

// The toolbar's buttons as the keys press them.
class RecordingToolbar : public melodeck::IToolbarCommands {
 public:
  void OnPlayValueChanged(bool isOn) override { calls.push_back(std::string("play ") + (isOn ? "on" : "off")); }
  void OnStopClick() override { calls.emplace_back("stop"); }
  void OnLoopClick(bool state) override { calls.push_back(std::string("loop ") + (state ? "on" : "off")); }
  void SelectMenuNoteByIndex(int index) override { calls.push_back("figure " + std::to_string(index)); }
  // Kept in order and compared as a whole, so a call too many fails a test just as a missing one
  // does.
  std::vector<std::string> calls;
};

class KeyboardShortcutsTest : public ::testing::Test {
 protected:
  KeyboardShortcutsTest() {
    // The scene is a member and complete before this body runs, so its keyboard is there to be
    // given the recorder.
    toolbar = std::make_shared<RecordingToolbar>();
    Keyboard().toolbar = toolbar;
  }

  melodeck::SheetActionsKeyboard& Keyboard() { return *scene.Actions().keyboard; }
  melodeck::SelectionsController& Selections() { return *scene.parts.selections; }
  melodeck::Score& Model() { return scene.ScoreModel(); }

  // The first pitched whole note of a staff.
  GlobalNoteIndex FirstPitched(int staff) {
    const auto& measures = Model().AllStaves.at(static_cast<size_t>(staff))->Measures;
    for (int m = 0; m < static_cast<int>(measures.size()); ++m) {
      for (int n = 0; n < measures[static_cast<size_t>(m)]->Count(); ++n) {
        if (!(*measures[static_cast<size_t>(m)])[n]->IsRest) return {staff, m, n, -1};
      }
    }
    // ADD_FAILURE records the failure and carries on, since the fatal assertions cannot be used in
    // a function that returns a value. The caller still gets an index into the staff.
    ADD_FAILURE() << "no pitched note in staff " << staff;
    return {staff, 0, 0, -1};
  }
  void SelectAlone(const GlobalNoteIndex& note) {
    // The true replaces the present selection, where false would add to it. Selection and cursor
    // are held separately, so both are set to the same note here.
    Selections().SelectNote(note, true);
    Selections().ChangeCursorNoteIndex(note, note, std::nullopt);
    scene.Idle();
  }
  int SelectedCount() {
    int n = 0;
    // The list holds one inner list per staff, so their sizes are added up.
    for (const auto& staff : melodeck::ScoreSelectionsExtensions::ToListOfLists(Selections().Selections->IterateSelectedNoteIndexes())) {
      n += static_cast<int>(staff.size());
    }
    return n;
  }
  melodeck::Note& NoteAt(const GlobalNoteIndex& i) {
    // The note is looked up on each call, so the result is right even if an edit or an undo has
    // put another note object in its place.
    return *Model().AllStaves.at(static_cast<size_t>(i.StaffIndexInScore))->At(i.MeasureIndex, i.NoteIndexInMeasure);
  }
  // The index counts from 0: -1 means nothing is left to undo, and 0 means one step has been made.
  int History() { return melodeck::UndoSystem::History().CurrentIndex(); }
  // Keys go down in the order given, so modifiers are listed before the key they modify.
  // Repetition needs half a second of holding, so a chord released this soon runs its command
  // once.
  void Chord(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) scene.KeyDown(k);
    for (KeyCode k : keys) scene.KeyUp(k);
    scene.Idle();
  }

  EditorScene scene;
  std::shared_ptr<RecordingToolbar> toolbar;
};

TEST_F(KeyboardShortcutsTest, HeldUndoRepeatsAfterHalfASecondThenEveryTwentiethAndBlocksPresses) {
  const GlobalNoteIndex note = FirstPitched(0);
  SelectAlone(note);
  // Eight steps up give eight history entries, so the index ends at 7.
  for (int i = 0; i < 8; ++i) scene.Tap(KeyCode::UpArrow);
  scene.Idle();
  ASSERT_EQ(History(), 7);

  scene.KeyDown(KeyCode::LeftControl);
  scene.KeyDown(KeyCode::Z);
  std::vector<int> undoneAt;
  // Read after Z went down, when the first undo has already brought the index from 7 to 6; that
  // undo therefore does not appear in undoneAt.
  int last = History();
  // Half a second is 30 frames and a twentieth is 3, so 40 frames see undos at 30, 33, 36 and 39.
  // They bring the index from 6 to 2, which leaves enough history for the whole loop.
  for (int frame = 1; frame <= 40 && History() > 0; ++frame) {
    // The press comes during the wait before the first repetition, and the button stays down, so
    // the check below covers the wait as well as the repeats.
    if (frame == 10) scene.MouseDown();
    if (History() != last) {
      last = History();
      undoneAt.push_back(frame);
    }
    EXPECT_FALSE(scene.Actions().originalPointerHit.IsValid) << "no press starts while the undo repeats";
    scene.Idle();
  }
  scene.MouseUp();
  scene.KeyUp(KeyCode::Z);
  // Undone once on the key's frame (not counted above), then at 0.5 s, 0.55 s, 0.6 s.
  ASSERT_GE(undoneAt.size(), 3u);
  EXPECT_EQ(undoneAt[0], 30);
  EXPECT_EQ(undoneAt[1] - undoneAt[0], 3);
  EXPECT_EQ(undoneAt[2] - undoneAt[1], 3);
  const int afterRelease = History();
  // Longer than the first wait of 30 frames, so a repetition that was still alive would show in
  // the history.
  scene.Idle(40);
  EXPECT_EQ(History(), afterRelease) << "releasing the chord stops the repetition";
  EXPECT_FALSE(Keyboard().IsRepeating());
}

TEST_F(KeyboardShortcutsTest, ChordsRedoMoveBetweenStavesAndTheLongerChordWins) {
  // The lower staff, so that Ctrl+Up has a staff above to move to.
  const GlobalNoteIndex note = FirstPitched(1);
  SelectAlone(note);
  scene.Tap(KeyCode::UpArrow);
  scene.Idle();
  const melodeck::Pitch raised = *NoteAt(note).Pitch;
  Chord({KeyCode::LeftControl, KeyCode::Z});
  ASSERT_EQ(History(), -1);
  // Ctrl+Z is contained in this chord. If the shorter one won, the index would stay at -1 instead
  // of returning to 0. The keys are also taken from both sides of the keyboard.
  Chord({KeyCode::RightControl, KeyCode::LeftShift, KeyCode::Z});
  EXPECT_EQ(History(), 0) << "Ctrl+Shift+Z redoes";
  EXPECT_EQ(*NoteAt(note).Pitch, raised);

  SelectAlone(note);
  // Up alone transposes the note, so the unchanged pitch and history below show that the arrow's
  // own command did not run as well.
  Chord({KeyCode::LeftControl, KeyCode::UpArrow});
  EXPECT_EQ(Selections().GetCursorNoteIndex().StaffIndexInScore, 0) << "Ctrl+Up moves the cursor a staff up";
  EXPECT_EQ(*NoteAt(note).Pitch, raised) << "without transposing";
  EXPECT_EQ(History(), 0);
}

TEST_F(KeyboardShortcutsTest, ShiftAndCtrlPushTheirModesAndReleasingShiftLeavesCtrlsMode) {
  auto& stack = scene.Actions().baseInteractionStateStack;
  scene.KeyDown(KeyCode::LeftShift);
  EXPECT_EQ(stack, (std::vector<State>{State::SelectRange}));
  scene.KeyDown(KeyCode::RightControl);
  // With both keys held, the combined mode lies on top of the two single ones.
  EXPECT_EQ(stack, (std::vector<State>{State::SelectRange, State::SelectMore, State::SelectMoreRange}));
  scene.Idle();
  EXPECT_EQ(scene.State(), State::SelectMoreRange);
  scene.KeyUp(KeyCode::LeftShift);
  // Releasing Shift takes out SelectRange at the bottom and SelectMoreRange at the top, and leaves
  // the entry between them. Popping the top alone would leave the Shift mode in place.
  EXPECT_EQ(stack, (std::vector<State>{State::SelectMore}));
  // The stack changes with the key event, while the state is read after a frame has passed.
  scene.Idle();
  EXPECT_EQ(scene.State(), State::SelectMore);
  scene.KeyUp(KeyCode::RightControl);
  scene.Idle();
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(scene.State(), State::Select);
}

TEST_F(KeyboardShortcutsTest, CursorKeysStopAtTheStaffsEndsAndPageAlongTheLines) {
  const melodeck::Staff& staff = *Model().AllStaves.at(0);
  const int measures = static_cast<int>(staff.Measures.size());
  // Where the lines break depends on the layout, so the expected measures are worked out from the
  // scene instead of being written down.
  auto lineOf = [&](int m) { return scene.parts.scoreObject->GetMeasure(0, m).IndexOfMeasureLine; };
  int firstOfLine2 = -1;
  for (int m = 1; m < measures; ++m) {
    if (lineOf(m) != lineOf(0)) {
      firstOfLine2 = m;
      break;
    }
  }
  ASSERT_GT(firstOfLine2, 0) << "the fixture has two lines";
  // Advances to the last measure on the second line, or to the staff's end if the line is the last
  // one.
  int lastOfLine2 = firstOfLine2;
  while (lastOfLine2 + 1 < measures && lineOf(lastOfLine2 + 1) == lineOf(firstOfLine2)) ++lastOfLine2;
  auto last = [&](int m) { return staff[m]->Count() - 1; };
  const int lastMeasure = measures - 1;
  struct Case {
    const char* name;
    GlobalNoteIndex from;
    KeyCode key;
    GlobalNoteIndex to;
  };
  // Moves stop at the staff's ends instead of wrapping around. Page keys go to the edge of the
  // current line first; when already there they go on to the far edge of the neighbouring line, so
  // they do not get stuck. The first case starts with 2 in the fourth field and expects -1, so a
  // move lands on the whole note.
  const Case cases[] = {
      {"right inside a measure", {0, 0, 0, 2}, KeyCode::RightArrow, {0, 0, 1, -1}},
      {"right over the barline", {0, 0, last(0), -1}, KeyCode::RightArrow, {0, 1, 0, -1}},
      {"right at the staff's end", {0, lastMeasure, last(lastMeasure), -1}, KeyCode::RightArrow, {0, lastMeasure, last(lastMeasure), -1}},
      {"left over the barline", {0, 1, 0, -1}, KeyCode::LeftArrow, {0, 0, last(0), -1}},
      {"left at the staff's start", {0, 0, 0, -1}, KeyCode::LeftArrow, {0, 0, 0, -1}},
      {"home", {0, 2, 1, -1}, KeyCode::Home, {0, 0, 0, -1}},
      {"end", {0, 0, 0, -1}, KeyCode::End, {0, lastMeasure, last(lastMeasure), -1}},
      {"page down to the line's end", {0, 0, 0, -1}, KeyCode::PageDown, {0, firstOfLine2 - 1, last(firstOfLine2 - 1), -1}},
      {"page down from the line's end", {0, firstOfLine2 - 1, last(firstOfLine2 - 1), -1}, KeyCode::PageDown,
       {0, lastOfLine2, last(lastOfLine2), -1}},
      {"page up to the line's start", {0, lastOfLine2, 0, -1}, KeyCode::PageUp, {0, firstOfLine2, 0, -1}},
      {"page up from the line's start", {0, firstOfLine2, 0, -1}, KeyCode::PageUp, {0, 0, 0, -1}},
      {"page up in the first measure", {0, 0, 1, -1}, KeyCode::PageUp, {0, 0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start is passed in, so no case depends on where the one before it ended.
    EXPECT_EQ(Keyboard().MoveCursorByKey(c.from, c.key), c.to);
  }
}

TEST_F(KeyboardShortcutsTest, RightArrowWithNothingSelectedSelectsAtOnceAndRepeatsAfterHalfASecond) {
  Selections().DeselectAllNotes();
  // The cursor stands on the first note although nothing is selected, so the arrow has a place to
  // start from.
  Selections().ChangeCursorNoteIndex(GlobalNoteIndex(0, 0, 0, -1), std::nullopt, std::nullopt);
  scene.Idle();
  scene.KeyDown(KeyCode::RightArrow);
  EXPECT_EQ(Selections().GetCursorNoteIndex(), GlobalNoteIndex(0, 0, 1, -1));
  EXPECT_EQ(SelectedCount(), 1);
  // 28 frames stay below the 30 of the first wait; the 3 that follow make 31 and pass it.
  scene.Idle(28);
  EXPECT_EQ(Selections().GetCursorNoteIndex(), GlobalNoteIndex(0, 0, 1, -1)) << "the first repetition waits";
  scene.Idle(3);
  EXPECT_NE(Selections().GetCursorNoteIndex(), GlobalNoteIndex(0, 0, 1, -1));
  scene.KeyUp(KeyCode::RightArrow);
  scene.Idle();
  EXPECT_FALSE(Keyboard().IsRepeating());
  const GlobalNoteIndex stopped = Selections().GetCursorNoteIndex();
  // With a note selected the command runs at once.
  scene.Tap(KeyCode::RightArrow);
  EXPECT_NE(Selections().GetCursorNoteIndex(), stopped);
  EXPECT_EQ(SelectedCount(), 1);
}

TEST_F(KeyboardShortcutsTest, LettersSetThePitchStepWithEitherNaming) {
  const GlobalNoteIndex note = FirstPitched(0);
  SelectAlone(note);
  scene.Tap(KeyCode::E);
  // Steps count from C = 0, so E is 2, G is 4 and B, or H in the other naming, is 6.
  EXPECT_EQ(NoteAt(note).Pitch->Step, 2);
  const GlobalNoteIndex next(0, note.MeasureIndex, note.NoteIndexInMeasure + 1, -1);
  EXPECT_TRUE(Selections().Selections->IsNoteSelected(next)) << "the next note is selected";
  EXPECT_EQ(SelectedCount(), 1);

  struct Case {
    melodeck::NoteNames names;
    int expectedStep;
  };
  // E first puts the note on step 2, so the outcome depends on H alone. With CDEFGAB there is no H
  // and the step stays 2; with CDEFGAH it becomes 6.
  for (const Case c : {Case{melodeck::NoteNames::CDEFGAB, 2}, Case{melodeck::NoteNames::CDEFGAH, 6}}) {
    melodeck::UserSettings::Active->SetNoteNames(c.names);
    SelectAlone(note);
    scene.Tap(KeyCode::E);
    // A letter moves the selection on to the next note, so the note has to be selected again
    // before each key.
    SelectAlone(note);
    scene.Tap(KeyCode::H);
    EXPECT_EQ(NoteAt(note).Pitch->Step, c.expectedStep);
  }
}

TEST_F(KeyboardShortcutsTest, TwoSelectedNotesBothChangeAndStaySelected) {
  const GlobalNoteIndex first = FirstPitched(0);
  const GlobalNoteIndex second(0, first.MeasureIndex, first.NoteIndexInMeasure + 1, -1);
  SelectAlone(first);
  // The false adds the second note to the selection.
  Selections().SelectNote(second, false);
  scene.Idle();
  scene.Tap(KeyCode::G);
  EXPECT_EQ(NoteAt(first).Pitch->Step, 4);
  EXPECT_EQ(NoteAt(second).Pitch->Step, 4);
  // With several notes selected the selection does not move on as it does for a single note.
  EXPECT_EQ(SelectedCount(), 2);
}

TEST_F(KeyboardShortcutsTest, StepsStopTwentyStepsFromTheClefsMiddleLine) {
  const GlobalNoteIndex note = FirstPitched(0);
  melodeck::Note& entry = NoteAt(note);
  const melodeck::Clef& clef = Model().AllStaves[0]->Measures.at(static_cast<size_t>(note.MeasureIndex))->Clef;
  // A total step is seven per octave plus the tone, which makes distances across octaves plain
  // sums.
  const int middle = 7 * clef.OctaveOfMiddleNote() + melodeck::ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType);
  // Division and remainder by 7 turn the total back into octave and step. With a middle of octave
  // 4 and tone 6 the total is 34, and 54 becomes octave 7, step 5. The pitch is written straight
  // into the model, so it adds nothing to the history.
  entry.Pitch = melodeck::Pitch((middle + 20) / 7, (middle + 20) % 7, 0);
  SelectAlone(note);
  scene.Tap(KeyCode::UpArrow);
  EXPECT_EQ(NoteAt(note).Pitch->ToTotalStep(), middle + 20);
  // A step refused at the limit must not leave an empty entry to undo.
  EXPECT_EQ(History(), -1);
  scene.Tap(KeyCode::DownArrow);
  EXPECT_EQ(NoteAt(note).Pitch->ToTotalStep(), middle + 19);
  EXPECT_EQ(History(), 0);
}

TEST_F(KeyboardShortcutsTest, PeriodTogglesTheDotAsOneStep) {
  const GlobalNoteIndex note = FirstPitched(0);
  SelectAlone(note);
  // The note's present state is read first, so the test holds whether the score starts it dotted
  // or not.
  const bool dotted = NoteAt(note).Length.IsDotted;
  scene.Tap(KeyCode::Period);
  EXPECT_NE(NoteAt(note).Length.IsDotted, dotted);
  EXPECT_EQ(History(), 0);
  scene.Tap(KeyCode::Period);
  EXPECT_EQ(NoteAt(note).Length.IsDotted, dotted);
}

TEST_F(KeyboardShortcutsTest, DecoratorsAreDeletedOthersFirstByNoteThenDotsFromTheLastNote) {
  struct Made {
    melodeck::DecoratorType type;
    int note;
  };
  // Listed out of order on purpose, with a dot and a sharp on the same note to show that the type
  // counts before the note.
  const Made made[] = {{melodeck::DecoratorType::Dot, 3}, {melodeck::DecoratorType::Sharp, 3},
                       {melodeck::DecoratorType::Dot, 5}, {melodeck::DecoratorType::Flat, 1}};
  std::vector<melodeck::DecoratorObject*> decorators;
  for (const Made& m : made) {
    auto* note = engine::GameObject::Create("Note")->AddComponent<melodeck::NoteObject>();
    note->NoteIndex = GlobalNoteIndex(0, 0, m.note, -1);
    auto* decorator = engine::GameObject::Create("Decorator")->AddComponent<melodeck::DecoratorObject>();
    decorator->Type = m.type;
    decorator->NoteObject = note;
    decorators.push_back(decorator);
  }
  // As a sort's comparison DecoratorComesFirst must be a strict order, false for two decorators of
  // equal rank. The others come first by rising note, Flat 1 and Sharp 3, and then the dots by
  // falling note, 5 and 3.
  std::stable_sort(decorators.begin(), decorators.end(), [](const auto* a, const auto* b) {
    return melodeck::SheetActionsKeyboard::DecoratorComesFirst(*a, *b);
  });
  std::vector<std::string> order;
  for (const auto* d : decorators) order.push_back(melodeck::EnumName(d->Type) + " " + std::to_string(d->NoteObject->NoteIndex.NoteIndexInMeasure));
  EXPECT_EQ(order, (std::vector<std::string>{"Flat 1", "Sharp 3", "Dot 5", "Dot 3"}));
}

TEST_F(KeyboardShortcutsTest, EscapeDeselectsOrAsksToGoBack) {
  int backs = 0;
  using Back = melodeck::MobileBackButtonPressedEvent;
  // The listener refers to a local counter, so it has to be removed before the test returns;
  // otherwise a later event would write to a variable that is gone.
  const auto listener = melodeck::EventListener<Back>::Make([&](const Back&) { ++backs; });
  melodeck::Events::AddListener<Back>(listener);
  SelectAlone(FirstPitched(0));
  scene.Tap(KeyCode::Escape);
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(backs, 0);
  scene.Tap(KeyCode::Escape);
  EXPECT_EQ(backs, 1) << "with nothing selected";
  // The side menu answers with its question; it goes away unanswered.
  for (auto* dialog : engine::GameObject::FindObjectsOfType<melodeck::Dialog>()) dialog->Destroy();
  scene.Idle(2);
  SelectAlone(FirstPitched(0));
  scene.parts.toolbar->SelectMenuNoteByIndex(0);
  scene.Actions().ModeToggle(State::Insert);
  scene.Idle();
  ASSERT_EQ(scene.State(), State::Insert);
  scene.Tap(KeyCode::Escape);
  EXPECT_EQ(backs, 2) << "in Insert whatever is selected";
  melodeck::Events::RemoveListener<Back>(listener);
}

TEST_F(KeyboardShortcutsTest, DigitsPickTheirFigureAndEnterInsert) {
  // Without the recorder the digits reach the editor's own toolbar, which is needed for a figure
  // to be picked and the state to change.
  Keyboard().toolbar = nullptr;
  engine::Transform& library = *scene.parts.toolbar->figuresContent;
  ASSERT_GE(library.childCount(), 10);
  struct Case {
    KeyCode key;
    int entry;
  };
  // The digits follow the keyboard row, where 0 comes after 9: 1 picks entry 0, 3 picks entry 2
  // and 0 picks entry 9. From the second case on Insert is already active, so a digit must change
  // the figure without leaving the mode.
  for (const Case c : {Case{KeyCode::Alpha0, 9}, Case{KeyCode::Alpha3, 2}, Case{KeyCode::Alpha1, 0}}) {
    scene.Tap(c.key);
    scene.Idle();
    EXPECT_EQ(scene.parts.selections->MenuFigure(), library.GetChild(c.entry).gameObject().GetComponent<melodeck::DraggableMenuFigure>());
    EXPECT_EQ(scene.State(), State::Insert);
  }
}

TEST_F(KeyboardShortcutsTest, PlaybackKeysPressTheToolbarsButtons) {
  melodeck::SheetPlayer& player = *scene.parts.sheetPlayer;
  ASSERT_TRUE(player.IsStopped());
  scene.Tap(KeyCode::Space);
  scene.Tap(KeyCode::P);
  scene.Tap(KeyCode::L);
  // The recorder does not touch the player, so looping is set by hand. L asks for the opposite of
  // the player's state, which gives "loop on" first and "loop off" now.
  player.IsLooping = true;
  scene.Tap(KeyCode::L);
  scene.Tap(KeyCode::S);
  // Space and P both ask for "play on" because the recorder starts nothing and the player is still
  // stopped.
  EXPECT_EQ(toolbar->calls, (std::vector<std::string>{"play on", "play on", "loop on", "loop off"})) << "S stops only a running player";
  toolbar->calls.clear();
  // Holding Ctrl puts the editor into SelectMore.
  scene.KeyDown(KeyCode::LeftControl);
  scene.Tap(KeyCode::Space);
  scene.KeyUp(KeyCode::LeftControl);
  EXPECT_TRUE(toolbar->calls.empty()) << "Space does not play in SelectMore";

  // Started directly, since pressing Space would just add a line to the recorder.
  player.Play(-1, -1, -1, -1);
  scene.Idle(2);
  ASSERT_FALSE(player.IsStopped());
  scene.KeyDown(KeyCode::S);
  EXPECT_TRUE(toolbar->calls.empty()) << "on release";
  scene.KeyUp(KeyCode::S);
  EXPECT_EQ(toolbar->calls, (std::vector<std::string>{"stop"}));
  player.Stop();
}

TEST_F(KeyboardShortcutsTest, LeftAltArrowsStepThePlayerByMeasuresOnlyWhilePlaying) {
  using Moved = melodeck::SheetPlayingPositionChangedEvent;
  std::vector<int> steps;
  const auto listener = melodeck::EventListener<Moved>::Make([&](const Moved& e) {
    // Playback may move the position by itself; IsKeyboard keeps the moves made by keys. The
    // measure is tested before use because it can be null.
    if (e.IsKeyboard && e.MeasureObject) steps.push_back(e.MeasureObject->MeasureIndex);
  });
  melodeck::Events::AddListener<Moved>(listener);
  melodeck::SheetPlayer& player = *scene.parts.sheetPlayer;
  auto altArrow = [&](KeyCode arrow) {
    scene.KeyDown(KeyCode::LeftAlt);
    scene.Tap(arrow);
    scene.KeyUp(KeyCode::LeftAlt);
  };
  altArrow(KeyCode::RightArrow);
  EXPECT_TRUE(steps.empty()) << "a stopped player does not move";
  const GlobalNoteIndex cursor = Selections().GetCursorNoteIndex();
  player.Play(-1, -1, -1, -1);
  scene.Idle(2);
  altArrow(KeyCode::RightArrow);
  altArrow(KeyCode::RightArrow);
  altArrow(KeyCode::LeftArrow);
  // Counted from measure 0, where playback begins: two steps right reach 1 and 2, and one left
  // returns to 1.
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(Selections().GetCursorNoteIndex(), cursor) << "the arrows with Left Alt leave the cursor";
  player.Stop();
  // The listener writes to the local steps, so it must not stay registered after the test.
  melodeck::Events::RemoveListener<Moved>(listener);
}

TEST_F(KeyboardShortcutsTest, TheMenuKeyOpensThePopupAtThePointer) {
  SelectAlone(FirstPitched(0));
  scene.MoveMouse({640, 400});
  scene.Tap(KeyCode::Menu);
  // The open popup and the scene's state are checked separately, since the state is what tells the
  // rest of the editor about the menu.
  EXPECT_TRUE(scene.parts.contextMenu->IsContextMenuOpen());
  EXPECT_EQ(scene.State(), State::ContextMenuOpen);
}

}  // namespace

namespace {

// Without a stand-in the keys press the editor's own toolbar.
TEST(KeyboardShortcutsToolbarTest, SpaceAndSReachTheEditorsToolbar) {
  EditorScene scene;
  melodeck::SheetPlayer& player = *scene.parts.sheetPlayer;
  scene.Tap(KeyCode::Space);
  // Playback is checked after two frames, not straight after the key.
  scene.Idle(2);
  EXPECT_FALSE(player.IsStopped());
  scene.KeyDown(KeyCode::S);
  // S acts on its release, so the key down alone would leave the player running.
  scene.KeyUp(KeyCode::S);
  scene.Idle(2);
  EXPECT_TRUE(player.IsStopped());
}

}  // namespace
