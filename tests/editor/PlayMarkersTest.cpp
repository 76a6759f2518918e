#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/Melodeck.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/log/LogType.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "player/SheetPlayer.h"
#include "player/SheetPlayerVisuals.h"
#include "score/Score.h"
#include "sheet/NoteObject.h"
#include "sheet/PlayingMarker.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/ZooScores.h"

using editor_test::EditorScene;
using engine::KeyCode;
using engine::Vector2;
using melodeck::GlobalNoteIndex;
using State = melodeck::SheetActionsUtils::State;

namespace {

enum class Playback { Playing, Paused };

std::string NameOf(const ::testing::TestParamInfo<Playback>& info) {
  return info.param == Playback::Playing ? "Playing" : "Paused";
}

// Eight measures of four quarters at 60 beats a minute, so a measure lasts four seconds and the
// player stays in its measure while a drag goes on. The range starts at the second measure and the
// player plays the third, reached with Left Alt and the right arrow.
class PlayMarkersTest : public ::testing::TestWithParam<Playback> {
 protected:
  // One part, or a second one under it that is muted and not walked by the player.
  [[nodiscard]] melodeck::ScorePtr TestScore() const {
    sheet_test::M quarters{{sheet_test::N(1, "C5"), sheet_test::N(1, "D5"), sheet_test::N(1, "E5"), sheet_test::N(1, "F5")}};
    quarters.bpm = 60;
    std::vector<std::pair<std::string, std::vector<std::vector<sheet_test::M>>>> parts{{"Solo", {std::vector<sheet_test::M>(8, quarters)}}};
    if (withMutedPart) {
      sheet_test::M halves{{sheet_test::N(2, "C4"), sheet_test::N(2, "G3")}};
      halves.bpm = 60;
      halves.clef = melodeck::Clef(melodeck::ClefType::Bass, 0);
      parts.push_back({"Bass", {std::vector<sheet_test::M>(8, halves)}});
    }
    auto score = sheet_test::MakeScore(parts);
    if (withMutedPart) score->Parts[1]->IsUnmuted = false;
    return score;
  }

  void SetUp() override {
    editor.parts.melodeck->CreateScore(TestScore());
    // Zoomed out, the whole score shows and the view has no need to follow the player.
    editor.parts.sheetZoomAndDrag->ZoomOut();
    editor.Idle(60);
    Player().Play(1, 0, -1, -1);
    editor.Idle(2);
    editor.KeyDown(KeyCode::LeftAlt);
    editor.Tap(KeyCode::RightArrow);
    editor.KeyUp(KeyCode::LeftAlt);
    editor.Idle(2);
    if (GetParam() == Playback::Paused) {
      Player().Pause();
      editor.Idle(2);
    }
    // A glide of the view ends before a marker is pressed.
    engine::Vector3 camera = Camera();
    for (int i = 0, still = 0; i < 120 && still < 3; ++i) {
      editor.Idle();
      still = Camera() == camera ? still + 1 : 0;
      camera = Camera();
    }
    ASSERT_EQ(Player().StartNoteIndex(), GlobalNoteIndex(0, 1, 0, -1));
    ASSERT_EQ(Player().EndNoteIndex(), GlobalNoteIndex(0, 7, 3, -1));
    ASSERT_EQ(Player().GetCurrentNoteIndex(0).MeasureIndex, 2);
    ASSERT_TRUE(Marker(true).gameObject().activeInHierarchy());
    ASSERT_TRUE(Marker(false).gameObject().activeInHierarchy());
  }

  void TearDown() override {
    EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
    EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
    Player().Stop();
  }

  [[nodiscard]] melodeck::SheetPlayer& Player() const { return *editor.parts.sheetPlayer; }
  [[nodiscard]] melodeck::PlayingMarker& Marker(bool start) const {
    auto* visuals = editor.parts.playerVisuals;
    return start ? *visuals->PlayingMarkerStart() : *visuals->PlayingMarkerEnd();
  }
  [[nodiscard]] engine::Vector3 Camera() const { return editor.parts.sheetCamera->transform().position(); }
  [[nodiscard]] int CurrentMeasure() const { return Player().GetCurrentNoteIndex(0).MeasureIndex; }
  [[nodiscard]] Vector2 MarkerOnScreen(bool start) const {
    return editor.ScreenOf(Marker(start).boxCollider->bounds().center);
  }
  [[nodiscard]] static size_t MarkerCount() {
    return engine::GameObject::FindObjectsOfType<melodeck::PlayingMarker>(true).size();
  }

  // The player goes on in the same way it did before the gesture.
  ::testing::AssertionResult KeepsPlaybackState() const {
    if (Player().IsStopped()) return ::testing::AssertionFailure() << "the player stopped";
    if (Player().IsPlaying() != (GetParam() == Playback::Playing)) {
      return ::testing::AssertionFailure() << (Player().IsPlaying() ? "the player plays" : "the player is paused");
    }
    return ::testing::AssertionSuccess();
  }

  // Presses a marker and moves it until the drag starts; the pointer stays down.
  void Press(bool start) {
    const Vector2 from = MarkerOnScreen(start);
    editor.MoveMouse(from);
    editor.MouseDown();
    for (int i = 1; i <= 4; ++i) editor.MoveMouse({from.x + 3.0f * static_cast<float>(i), from.y});
    ASSERT_EQ(editor.State(), State::DraggingPlayMarker);
  }

  // Moves the pressed marker until its drag copy lies on note (m, n) of the staff, and releases it
  // there. The aim follows the view, which may glide while the player plays.
  void DropOn(int m, int n, int staff = 0) {
    const auto aim = [this, m, n, staff] {
      const engine::Vector3 note = editor.parts.scoreObject->GetNote(staff, m, n).transform().position();
      return editor.ScreenOf(note - editor.Actions().dragOffset);
    };
    const auto pointer = [this] {
      const engine::Vector3 p = editor.CurrentFrame().mousePosition;
      return Vector2{p.x, p.y};
    };
    const Vector2 from = pointer();
    for (int i = 1; i <= 12; ++i) editor.MoveMouse(from + (aim() - from) * (static_cast<float>(i) / 12.0f));
    for (int i = 0; i < 60 && (aim() - pointer()).magnitude() > 0.01f; ++i) editor.MoveMouse(aim());
    editor.MouseUp();
    editor.Idle(2);
    EXPECT_NE(editor.State(), State::DraggingPlayMarker);
    EXPECT_EQ(MarkerCount(), 2u) << "the drag copy is gone";
  }

  void DragMarker(bool start, int m, int n, int staff = 0) {
    Press(start);
    if (HasFatalFailure()) return;
    DropOn(m, n, staff);
  }

  bool withMutedPart = false;
  EditorScene editor;
};

TEST_P(PlayMarkersTest, TheStartDraggedPastThePlayingPositionRestartsThereInTheSamePlaybackState) {
  DragMarker(true, 4, 0);
  EXPECT_EQ(Player().StartNoteIndex(), GlobalNoteIndex(0, 4, 0, -1));
  EXPECT_EQ(Player().EndNoteIndex(), GlobalNoteIndex(0, 7, 3, -1));
  EXPECT_EQ(CurrentMeasure(), 4);
  EXPECT_TRUE(KeepsPlaybackState());
  editor.Idle(10);
  EXPECT_EQ(CurrentMeasure(), 4);
  EXPECT_TRUE(KeepsPlaybackState());
}

TEST_P(PlayMarkersTest, TheStartDraggedBeforeThePlayingPositionMovesTheRangeAndLeavesThePlayerWhereItIs) {
  const melodeck::NoteIndex current = Player().GetCurrentNoteIndex(0);
  DragMarker(true, 0, 2);
  editor.Idle(2);
  EXPECT_EQ(Player().StartNoteIndex(), GlobalNoteIndex(0, 0, 2, -1));
  EXPECT_EQ(Player().EndNoteIndex(), GlobalNoteIndex(0, 7, 3, -1));
  EXPECT_EQ(CurrentMeasure(), 2);
  if (GetParam() == Playback::Paused) {
    EXPECT_EQ(Player().GetCurrentNoteIndex(0), current);
  }
  EXPECT_TRUE(KeepsPlaybackState());
}

TEST_P(PlayMarkersTest, TheEndDraggedBeforeThePlayingPositionRestartsTheShorterRangeInTheSamePlaybackState) {
  DragMarker(false, 1, 3);
  EXPECT_EQ(Player().StartNoteIndex(), GlobalNoteIndex(0, 1, 0, -1));
  EXPECT_EQ(Player().EndNoteIndex(), GlobalNoteIndex(0, 1, 3, -1));
  EXPECT_EQ(CurrentMeasure(), 1);
  EXPECT_TRUE(KeepsPlaybackState());
}

TEST_P(PlayMarkersTest, AMarkerDroppedPastTheOtherChangesNothing) {
  // The end comes in first, so that the start has somewhere past it to go.
  DragMarker(false, 5, 1);
  ASSERT_EQ(Player().EndNoteIndex(), GlobalNoteIndex(0, 5, 1, -1));
  for (const auto& [start, m, n] : {std::tuple{false, 0, 1}, std::tuple{true, 6, 0}}) {
    SCOPED_TRACE(::testing::Message() << (start ? "start" : "end") << " marker to " << m << ", " << n);
    const engine::Vector3 place = Marker(start).transform().position();
    const melodeck::NoteIndex current = Player().GetCurrentNoteIndex(0);
    DragMarker(start, m, n);
    EXPECT_EQ(Player().StartNoteIndex(), GlobalNoteIndex(0, 1, 0, -1));
    EXPECT_EQ(Player().EndNoteIndex(), GlobalNoteIndex(0, 5, 1, -1));
    EXPECT_EQ(Marker(start).transform().position(), place) << "the marker stays at its old place";
    EXPECT_TRUE(Marker(start).gameObject().activeInHierarchy());
    EXPECT_EQ(CurrentMeasure(), 2);
    if (GetParam() == Playback::Paused) {
      EXPECT_EQ(Player().GetCurrentNoteIndex(0), current);
    }
    EXPECT_TRUE(KeepsPlaybackState());
  }
}

TEST_P(PlayMarkersTest, ATapOnAMarkerDoesNothing) {
  for (const bool start : {true, false}) {
    const engine::Vector3 place = Marker(start).transform().position();
    editor.Click(MarkerOnScreen(start));
    editor.Idle(2);
    EXPECT_EQ(editor.State(), State::Select);
    EXPECT_EQ(Marker(start).transform().position(), place);
    EXPECT_EQ(MarkerCount(), 2u);
  }
  EXPECT_EQ(Player().StartNoteIndex(), GlobalNoteIndex(0, 1, 0, -1));
  EXPECT_EQ(Player().EndNoteIndex(), GlobalNoteIndex(0, 7, 3, -1));
  EXPECT_EQ(CurrentMeasure(), 2);
  const auto& selections = *editor.parts.selections->Selections;
  EXPECT_EQ(selections.CalculateHasSelectionsForAllStaves(), std::vector<bool>{false}) << "a note under the marker was selected";
  EXPECT_FALSE(selections.AreAnyMeasuresSelected());
  EXPECT_TRUE(KeepsPlaybackState());
}

// The player can stop while a marker is held (its range ran out): the drop then neither starts
// playback again nor brings the markers back.
TEST_P(PlayMarkersTest, ADropAfterThePlayerStoppedLeavesItStoppedAndTheMarkersHidden) {
  for (const auto& [start, m, n] : {std::tuple{true, 4, 0}, std::tuple{true, 0, 2}, std::tuple{false, 1, 3}, std::tuple{false, 5, 1}}) {
    SCOPED_TRACE(::testing::Message() << (start ? "start" : "end") << " marker to " << m << ", " << n);
    Press(start);
    if (HasFatalFailure()) return;
    Player().Stop();
    DropOn(m, n);
    EXPECT_TRUE(Player().IsStopped());
    EXPECT_FALSE(Marker(true).gameObject().activeInHierarchy());
    EXPECT_FALSE(Marker(false).gameObject().activeInHierarchy());
    // Back to the state of the set-up for the next drop.
    SetUp();
    if (HasFatalFailure()) return;
  }
}

class PlayMarkersOverAMutedPartTest : public PlayMarkersTest {
 protected:
  void SetUp() override {
    withMutedPart = true;
    PlayMarkersTest::SetUp();
  }
};

// The muted staff has no position of its own: a drop on it is measured against the time played.
// After a restart the markers stand on the first staff with a note at the range's times, so the
// range is read from the player's walk of the first staff.
TEST_P(PlayMarkersOverAMutedPartTest, ADropOnTheMutedStaffComparesWithThePositionPlayed) {
  const auto range = [this] { return Player().StaffIterators().at(0)->PlayingIndexes(); };
  DragMarker(true, 0, 1, 1);
  EXPECT_EQ(range().StartMeasureIndex, 0);
  EXPECT_FLOAT_EQ(range().StartMeasureTime, 2);
  EXPECT_EQ(CurrentMeasure(), 2) << "the playback went back";
  EXPECT_TRUE(KeepsPlaybackState());
  DragMarker(false, 1, 1, 1);
  EXPECT_EQ(range().EndMeasureIndex, 1);
  EXPECT_FLOAT_EQ(range().EndMeasureTime, 4);
  EXPECT_EQ(CurrentMeasure(), 0) << "the shorter range restarts";
  EXPECT_TRUE(KeepsPlaybackState());
}

INSTANTIATE_TEST_SUITE_P(PlayMarkers, PlayMarkersOverAMutedPartTest, ::testing::Values(Playback::Playing, Playback::Paused), NameOf);

INSTANTIATE_TEST_SUITE_P(PlayMarkers, PlayMarkersTest, ::testing::Values(Playback::Playing, Playback::Paused), NameOf);

}  // namespace
