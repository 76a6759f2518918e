/*
 * Checks the playing cursor, the range markers and the note pulses against a score that is really
 * drawn. Most tests build a VisualsScene, call the visuals directly and compare world positions,
 * scales and active flags with those of the drawn notes; the last test lets a player drive the
 * same visuals through an offline playback. Position events reach the scene through the global
 * event system and are stored in order, together with the cursor's place at that moment. Whatever
 * shapes the drawing, such as a part's visibility, must be set before the scene is built, because
 * its constructor draws the score.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Events.h"
#include "player/DrawnScore.h"
#include "player/SheetPlayer.h"
#include "player/SheetPlayerVisuals.h"
#include "player/events/SheetPlayingPositionChangedEvent.h"
#include "player/render/OfflinePlayback.h"
#include "player/support/PlayerScores.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PlayingMarker.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/StaffObject.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using namespace player_test;
using score_test::MakeNote;
using score_test::MakeRest;

namespace {

// Length in seconds of one engine step; the step counts below depend on it, for example 6 steps =
// 0.3 s.
constexpr float kFrame = 0.05f;

// A drawn score at a scale of its own, with the visuals beside it and every position event kept.
struct VisualsScene {
  // Declared first, so the engine exists before the other members are built and outlives them on
  // destruction.
  testing_support::EngineFixture fixture{Options()};
  std::shared_ptr<ScoreSettings> settings = std::make_shared<ScoreSettings>();
  ScoreObject* sheet = nullptr;
  SheetPlayerVisuals* visuals = nullptr;
  std::vector<SheetPlayingPositionChangedEvent> events;
  // Where the cursor stood when each event was raised.
  std::vector<engine::Vector3> positions;
  EventListener<SheetPlayingPositionChangedEvent> listener = EventListener<SheetPlayingPositionChangedEvent>::Make(
      [this](const SheetPlayingPositionChangedEvent& e) {
        events.push_back(e);
        // The event refers to the live cursor, which moves on, so its position has to be copied
        // while the event is being handled.
        positions.push_back(e.PlayingCursor->position());
      });

  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.fixedDeltaTime = kFrame;
    return o;
  }

  // The order matters: the settings and pools must be in place before ReloadScore draws, and the
  // markers are sized from the drawn staves. The listener is added last, so that events raised
  // during set-up are not recorded. The scale and the offset from the origin make a mix-up of
  // local and world coordinates show in the checks.
  explicit VisualsScene(const ScorePtr& score, float scale = 0.02f) {
    ScoreSettings::Active = settings;
    settings->SetUseNoteFaces(false);
    ScorePools::poolParent.reset();
    ScorePools::Initialize();
    sheet = engine::GameObject::Create("Score")->AddComponent<ScoreObject>();
    sheet->transform().set_localScale({scale, scale, 1});
    sheet->transform().set_position({3, 1, 0});
    sheet->Score = score;
    sheet->ReloadScore();
    visuals = engine::GameObject::Create("Visuals")->AddComponent<SheetPlayerVisuals>();
    visuals->scoreObj = sheet;
    visuals->SetupPlayingMarkersAndStick();
    Events::AddListener(listener);
  }
  // The listener's callback captures this scene, so it must be unregistered before the scene goes.
  // Fresh settings then replace the ones changed here, so that later tests do not inherit them.
  ~VisualsScene() {
    Events::RemoveListener(listener);
    ScoreSettings::Active = std::make_shared<ScoreSettings>();
  }

  engine::Transform& Stick() const { return *visuals->PlayingStick(); }
  [[nodiscard]] float NoteX(int staff, int measure, int note) const {
    return sheet->GetNote(staff, measure, note).transform().position().x;
  }
};

// Two staves in separate parts: halves above, quarters below, so start times line up on beats 1 and 3.
ScorePtr HalvesOverQuarters(int measures = 2) {
  std::vector<StaffPtr> staves;
  auto top = std::make_shared<Staff>();
  auto bottom = std::make_shared<Staff>();
  for (int m = 0; m < measures; ++m) {
    top->Measures.push_back(score_test::MakeMeasure({4, 4}, {MakeNote(2, P(60)), MakeNote(2, P(62))}));
    bottom->Measures.push_back(score_test::MakeMeasure({4, 4}, Quarters({48, 50, 52, 53})));
  }
  return ScoreOfStaves({top, bottom});
}

// World y of the staff's first background child, the reference from which the tests measure the
// height and middle of a system.
float FirstLineY(const StaffObject& staff) { return staff.StaffBackgroundsParent->GetChild(0).position().y; }

TEST(PlayingVisualsTest, SetUpMakesTheCursorAndMarkersOnceSizedToTheSystemAndHidden) {
  VisualsScene scene(HalvesOverQuarters());
  engine::Transform* stick = scene.visuals->PlayingStick();
  PlayingMarker* start = scene.visuals->PlayingMarkerStart();
  PlayingMarker* end = scene.visuals->PlayingMarkerEnd();
  ASSERT_NE(stick, nullptr);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(start->IsStart);
  EXPECT_FALSE(end->IsStart);

  const auto& staves = scene.sheet->StaffObjects();
  // The expected height is the distance between the two staves' reference lines plus 0.02 * 200 *
  // 0.5 = 2 world units. The 0.02 here and in the next lines is the scene's default scale.
  const float h = FirstLineY(*staves.front()) - FirstLineY(*staves.back()) + 0.02f * 200 * 0.5f;
  // 0.02 * 16 * 4 = 1.28, so the collider checked below is 8/16 * 1.28 = 0.64 wide and 4/16 * 1.28
  // = 0.32 taller than the marker's sprite.
  const float unit = 0.02f * 16 * 4;
  EXPECT_FLOAT_EQ(stick->localScale().x, unit);
  EXPECT_FLOAT_EQ(stick->localScale().y, 1);
  EXPECT_FLOAT_EQ(stick->gameObject().GetComponent<engine::SpriteRenderer>()->size().y, h);
  EXPECT_FLOAT_EQ(start->spriteRenderer->size().y, h);
  EXPECT_FLOAT_EQ(end->boxCollider->size().x, 8.0f / 16 * unit);
  EXPECT_FLOAT_EQ(end->boxCollider->size().y, h + 4.0f / 16 * unit);
  for (engine::GameObject* go : {&stick->gameObject(), &start->gameObject(), &end->gameObject()}) {
    EXPECT_FALSE(go->activeSelf()) << go->name();
  }

  // A later set-up reuses the objects and hides them again.
  scene.visuals->MovePlayingStickStartEnd({0, 0, 0, -1}, {1, 1, 3, -1});
  // Confirms that the marker is showing; otherwise the hidden state after the second set-up would
  // prove nothing.
  EXPECT_TRUE(start->gameObject().activeSelf());
  scene.visuals->SetupPlayingMarkersAndStick();
  EXPECT_EQ(scene.visuals->PlayingStick(), stick);
  EXPECT_EQ(scene.visuals->PlayingMarkerStart(), start);
  EXPECT_FALSE(start->gameObject().activeSelf());
}

TEST(PlayingVisualsTest, TheCursorStandsAtTheNoteInTheMiddleOfItsSystemAndAnnouncesOnlyRealMovesWhilePlaying) {
  VisualsScene scene(HalvesOverQuarters());
  const auto& staves = scene.sheet->StaffObjects();
  const float middle = (FirstLineY(*staves.front()) + FirstLineY(*staves.back())) / 2;
  // Taken before the first move, to check that moving the cursor changes x and y but keeps its
  // depth.
  const float z = scene.Stick().position().z;

  // The arguments are staff, measure, note index and whether the score is playing; only a move
  // made while playing is announced.
  scene.visuals->MovePlayingStick(1, 0, 2, true);
  EXPECT_TRUE(scene.Stick().gameObject().activeSelf());
  EXPECT_FLOAT_EQ(scene.Stick().position().x, scene.NoteX(1, 0, 2));
  EXPECT_FLOAT_EQ(scene.Stick().position().y, middle);
  EXPECT_FLOAT_EQ(scene.Stick().position().z, z);
  ASSERT_EQ(scene.events.size(), 1u);
  EXPECT_EQ(scene.events[0].PlayingCursor.get(), &scene.Stick());
  EXPECT_EQ(scene.events[0].MeasureObject.get(), &scene.sheet->GetMeasure(1, 0));
  EXPECT_FALSE(scene.events[0].IsKeyboard);

  // Staff 0's half note on beat 3 stands where staff 1's quarter does: no move, no event.
  scene.visuals->MovePlayingStick(0, 0, 1, true);
  EXPECT_EQ(scene.events.size(), 1u);

  // Paused: the cursor moves without a word.
  scene.visuals->MovePlayingStick(1, 0, 3, false);
  EXPECT_FLOAT_EQ(scene.Stick().position().x, scene.NoteX(1, 0, 3));
  EXPECT_EQ(scene.events.size(), 1u);

  // A keyboard step announces the measure of the staff it names.
  scene.visuals->KeyboardMeasureStep(0, 1);
  ASSERT_EQ(scene.events.size(), 2u);
  EXPECT_TRUE(scene.events[1].IsKeyboard);
  EXPECT_EQ(scene.events[1].MeasureObject.get(), &scene.sheet->GetMeasure(0, 1));

  // Indexes the drawing does not have change nothing.
  scene.visuals->MovePlayingStick(1, 7, 0, true);
  scene.visuals->MovePlayingStick(1, 0, 9, true);
  EXPECT_EQ(scene.events.size(), 2u);

  scene.visuals->HideCursorAndMarkers();
  EXPECT_FALSE(scene.Stick().gameObject().activeSelf());
}

// One range with the notes its markers should land on. The range reads start measure, start time,
// end measure, end time, with times in quarter notes from the start of the measure. The expected
// indexes begin with staff, measure and note.
struct MarkerCase {
  const char* name;
  PlayingIndexesMultipleStaves range;
  // Indexes into the score's parts; with one staff to a part here, they equal the staff indexes.
  std::vector<int> hiddenParts;
  GlobalNoteIndex start;
  GlobalNoteIndex end;
};

// In each measure the upper staff has starts at 0 and 2, the lower one at 0, 1, 2 and 3. So a
// start at time 1 is found only on staff 1, as note 1, and an end at time 4 takes staff 1's note
// 3, which starts at 3. For an end at 3 both staves offer a start at 2, and the later staff gives
// note 2. With the lower staff hidden, a start at time 1 matches nothing and falls back to staff
// 0's note 0.
TEST(PlayingVisualsTest, RangeMarkersTakeTheFirstMatchingStartAndTheLatestStartBeforeTheEnd) {
  const std::vector<MarkerCase> cases = {
      {"start on staff 0, end at the last note of the lower staff", {0, 0, 1, 4}, {}, {0, 0, 0, -1}, {1, 1, 3, -1}},
      {"a start only the lower staff has", {0, 1, 1, 4}, {}, {1, 0, 1, -1}, {1, 1, 3, -1}},
      {"a start no staff has falls back to note 0 of staff 0", {1, 0.5f, 1, 4}, {}, {0, 1, 0, -1}, {1, 1, 3, -1}},
      {"equal starts before the end: the later staff wins", {0, 0, 1, 3}, {}, {0, 0, 0, -1}, {1, 1, 2, -1}},
      {"a note starting at the end is not taken", {0, 0, 1, 2}, {}, {0, 0, 0, -1}, {1, 1, 1, -1}},
      {"a hidden staff is passed over", {0, 2, 1, 4}, {0}, {1, 0, 2, -1}, {1, 1, 3, -1}},
      {"hidden lower staff", {0, 1, 1, 3}, {1}, {0, 0, 0, -1}, {0, 1, 1, -1}},
  };
  for (const auto& c : cases) {
    auto score = HalvesOverQuarters();
    // Visibility must be set before the scene is built, since the scene draws the score at once.
    for (int p : c.hiddenParts) score->Parts[static_cast<size_t>(p)]->IsVisible = false;
    VisualsScene scene(score);
    scene.visuals->PositionPlayingMarkers(c.range);
    PlayingMarker& start = *scene.visuals->PlayingMarkerStart();
    PlayingMarker& end = *scene.visuals->PlayingMarkerEnd();
    EXPECT_EQ(scene.visuals->StartNoteIndex(), c.start) << c.name;
    EXPECT_EQ(scene.visuals->EndNoteIndex(), c.end) << c.name;
    EXPECT_TRUE(start.gameObject().activeSelf()) << c.name;
    EXPECT_TRUE(end.gameObject().activeSelf()) << c.name;
    // The marker stands beside its note, not on it: its offset is in sheet units and needs the
    // scene's scale to become a world distance.
    EXPECT_FLOAT_EQ(start.transform().position().x,
                    scene.sheet->GetNote(c.start).transform().position().x + PlayingMarker::playingStickStartOffset * 0.02f)
        << c.name;
  }
}

// Time 0.5 of measure 1 matches no note, so the fallback applies, and it has to pick staff 1
// because staff 0 is not shown.
TEST(PlayingVisualsTest, AHiddenFirstStaffLendsTheDefaultStartToTheFirstShownStaff) {
  auto score = HalvesOverQuarters();
  score->Parts[0]->IsVisible = false;
  VisualsScene scene(score);
  scene.visuals->PositionPlayingMarkers({1, 0.5f, 1, 4});
  EXPECT_EQ(scene.visuals->StartNoteIndex(), GlobalNoteIndex(1, 1, 0, -1));
  EXPECT_TRUE(scene.visuals->PlayingMarkerStart()->gameObject().activeSelf());
}

struct PulseCase {
  const char* name;
  NotePtr note;
  // True where the scale of the body's parent should pulse and the body's own scale should stay
  // unchanged.
  bool throughParent;
};

TEST(PlayingVisualsTest, PlayedNotesPulseTheirBodyAndShortRestsTheBodysParent) {
  const std::vector<PulseCase> cases = {
      {"quarter note", MakeNote(1, P(60)), false},
      {"eighth rest", MakeRest(0.5f), true},
      {"sixteenth rest", MakeRest(0.25f), true},
      {"quarter rest", MakeRest(1), false},
      {"half rest", MakeRest(2), false},
  };
  for (const auto& c : cases) {
    std::vector<NotePtr> notes = {c.note};
    // Fills the 4/4 measure with rests of at most a quarter: after an eighth rest 3.5 beats are
    // left, giving rests of 1, 1, 1 and 0.5.
    for (float left = 4 - c.note->Length.Value; left > 0; left -= 1) notes.push_back(MakeRest(std::min(1.0f, left)));
    VisualsScene scene(ScoreOfStaves({StaffOfMeasures({notes})}));
    NoteObject& noteObj = scene.sheet->GetNote(0, 0, 0);
    engine::Transform& target = c.throughParent ? *noteObj.BodyTransform->parent() : *noteObj.BodyTransform;
    // The transform that must not pulse; checking it too catches an animation applied to the wrong
    // level.
    engine::Transform& other = c.throughParent ? *noteObj.BodyTransform : *noteObj.BodyTransform->parent();
    const engine::Vector3 before = target.localScale();
    const engine::Vector3 otherBefore = other.localScale();

    scene.visuals->AnimatePlayedNote(0, 0, 0);
    scene.fixture.Step(6);  // 0.3 s: the peak
    EXPECT_NEAR(target.localScale().x, before.x * 1.3f, before.x * 0.02f) << c.name;
    EXPECT_NEAR(other.localScale().x, otherBefore.x, 1e-6f) << c.name;
    // A new pulse completes the running one first, so the scale never grows past the peak.
    scene.visuals->AnimatePlayedNote(0, 0, 0);
    // If the second pulse started from the enlarged scale, it would reach 1.3 * 1.3 = 1.69 times
    // the original instead of 1.3.
    scene.fixture.Step(6);
    EXPECT_NEAR(target.localScale().x, before.x * 1.3f, before.x * 0.02f) << c.name;
    // Another 0.4 s is enough for the pulse to end at the original scale, hence the much tighter
    // tolerance.
    scene.fixture.Step(8);
    EXPECT_NEAR(target.localScale().x, before.x, before.x * 1e-4f) << c.name;
  }
}

// A chord has one note object per pitch, and the single call for the chord's index must reach
// both.
TEST(PlayingVisualsTest, EveryNoteOfAPlayedChordPulses) {
  VisualsScene scene(ScoreOfStaves({StaffOfMeasures({{score_test::MakeChord(4, {P(64), P(60)})}})}));
  NoteObject& chord = scene.sheet->GetNote(0, 0, 0);
  ASSERT_EQ(chord.GetNoteObjectCount(), 2);
  std::vector<float> before;
  for (int i = 0; i < 2; ++i) before.push_back(chord.GetNoteObject(i)->BodyTransform->localScale().x);
  scene.visuals->AnimatePlayedNote(0, 0, 0);
  scene.fixture.Step(6);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(chord.GetNoteObject(i)->BodyTransform->localScale().x, before[static_cast<size_t>(i)] * 1.3f,
                before[static_cast<size_t>(i)] * 0.02f);
  }
}

// The player drives the visuals: hidden parts never move the cursor, stopping hides it all.
TEST(PlayingVisualsTest, DuringPlaybackOnlyShownStavesMoveTheCursorAndStopHidesIt) {
  auto top = StaffOfMeasures({Quarters({60, 62, 64, 65})});
  auto bottom = std::make_shared<Staff>();
  // The hidden staff's notes start at 0.5 and 1.5, where the shown staff has no onset, so a cursor
  // move made for them would add extra events.
  bottom->Measures.push_back(score_test::MakeMeasure(
      {4, 4}, {MakeRest(0.5f), MakeNote(0.5f, P(48)), MakeRest(0.5f), MakeNote(0.5f, P(48)), MakeRest(2)}));
  auto score = ScoreOfStaves({top, bottom});
  score->Parts[1]->IsVisible = false;
  VisualsScene scene(score);
  {
    DrawnScore drawn(*scene.sheet);
    // 2400 samples at 48 kHz are 0.05 s, the same length as the scene's engine step.
    OfflinePlayback playback(drawn, {48000, 2400, 0, 0});
    ASSERT_TRUE(playback.ready());
    playback.player().visuals = scene.visuals;
    playback.player().SetupBasedOnScorePartsAndStaves();
    playback.Step();
    playback.player().Play(-1, -1, -1, -1);
    bool markersShown = false;
    while (!playback.player().IsStopped()) {
      playback.Step();
      // Collected during the run, because stopping hides the markers again before the checks
      // below.
      markersShown = markersShown || scene.visuals->PlayingMarkerStart()->gameObject().activeSelf();
    }
    for (const auto& e : scene.events) EXPECT_EQ(e.MeasureObject->StaffIndexInScore, 0);
    // One event for each quarter of the shown staff, in playing order, so event i belongs to note
    // i.
    ASSERT_EQ(scene.positions.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(scene.positions[static_cast<size_t>(i)].x, scene.NoteX(0, 0, i));
    EXPECT_TRUE(markersShown);
    EXPECT_FALSE(scene.Stick().gameObject().activeSelf());
    EXPECT_FALSE(scene.visuals->PlayingMarkerStart()->gameObject().activeSelf());
    EXPECT_FALSE(scene.visuals->PlayingMarkerEnd()->gameObject().activeSelf());
  }
}

}  // namespace
