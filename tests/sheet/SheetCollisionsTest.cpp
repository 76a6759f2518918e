#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/text/TextRenderer.h"
#include "score/TimeModification.h"
#include "sheet/BeamObject.h"
#include "sheet/BpmObject.h"
#include "sheet/BracketObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/FiguresBeamer.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/StaffObject.h"
#include "sheet/TimeSignatureObject.h"
#include "sheet/TupletObject.h"
#include "support/SheetSnapshot.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

// Each test draws a small score at sheet widths 720 and 2000, saves the picture, and measures from
// the drawn renderers' world boxes that two signs do not overlap.
using namespace melodeck;
using sheet_test::M;
using sheet_test::N;

namespace {

const float kWidths[] = {720, 2000};

// The world box of the ink of every shown renderer under `t`, or none.
std::optional<engine::Bounds> Ink(const engine::Transform& t) {
  std::optional<engine::Bounds> box;
  if (!t.gameObject().activeInHierarchy()) return box;
  for (auto* r : t.gameObject().GetComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled() || !r->HasGeometry()) continue;
    const engine::Bounds b = r->bounds();
    if (box) {
      box->Encapsulate(b);
    } else {
      box = b;
    }
  }
  return box;
}

bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

std::string Show(const engine::Bounds& b) {
  return "[" + std::to_string(b.min().x) + ", " + std::to_string(b.max().x) + "] x [" + std::to_string(b.min().y) + ", " +
         std::to_string(b.max().y) + "]";
}

void Save(sheet_test::SheetTestScene& scene, const std::string& name, float width) {
  engine::PixelBuffer image = scene.Capture(1.0f);
  ASSERT_GT(image.width, 100);
  const std::string file = name + "-" + std::to_string(static_cast<int>(width)) + ".png";
  ASSERT_TRUE(engine::Screenshot::SavePng(scene.PictureFolder() / file, image));
}

// What a measure draws before its notes, as boxes: bar or repeat sign, clef, key and time.
std::vector<engine::Bounds> SignsBeforeNotes(MeasureObject& m) {
  std::vector<engine::Bounds> signs;
  auto add = [&](const engine::Transform* t) {
    if (t == nullptr) return;
    if (auto b = Ink(*t)) signs.push_back(*b);
  };
  add(m.StartBar);
  if (m.ShowsClef()) add(&m.Clef->transform());
  if (m.ShowsKeySignature()) {
    for (auto* a : m.KeySignature->Accidentals) add(&a->transform());
  }
  if (m.TimeSignature != nullptr) add(&m.TimeSignature->transform());
  return signs;
}

// The accidentals of a note or of a chord's members.
std::vector<engine::Bounds> Accidentals(NoteObject& note) {
  std::vector<engine::Bounds> boxes;
  for (int i = 0; i < note.GetNoteObjectCount(); ++i) {
    NoteObject& member = *note.GetNoteObject(i);
    if (member.Alter) {
      if (auto b = Ink(member.Alter->transform())) boxes.push_back(*b);
    }
  }
  return boxes;
}

// `count` copies of a measure of single notes, each with notes of its own.
std::vector<M> Repeat(const M& m, int count) {
  std::vector<M> measures(static_cast<size_t>(count), m);
  for (M& copy : measures) {
    for (NotePtr& note : copy.notes) note = std::make_shared<Note>(*note);
  }
  return measures;
}

int MeasureCount(ScoreObject& sheet) { return static_cast<int>(sheet.GetStaff(0).MeasureObjects.size()); }

}  // namespace

TEST(SheetCollisions, TitleShrinksThenWrapsInsideTheSheetAndAboveTheAuthor) {
  const std::string titles[] = {"Streichquartett Nr. 6 in B-Dur",
                                "String Quartet in B flat major, Opus 18 No. 6: La Malinconia, Adagio"};
  for (float width : kWidths) {
    for (size_t k = 0; k < 2; ++k) {
      sheet_test::SheetTestScene scene(true);
      scene.Plain();
      scene.sheet->titleBlockTemplate = ScorePrefabs::TitleBlock();
      scene.Draw(sheet_test::MakeScore({{"Violin", {Repeat({{N(4, "G4")}}, 4)}}}, titles[k], "Ludwig van Beethoven"), width);
      scene.fixture.Step();
      engine::Transform& block = scene.sheet->InfoParent->transform();
      auto* title = block.GetChild(0).GetComponent<engine::TextRenderer>();
      auto* author = block.GetChild(1).GetComponent<engine::TextRenderer>();
      const engine::Rect sheet = scene.sheet->GetSheetBounds();
      const engine::Bounds t = title->bounds(), a = author->bounds();
      SCOPED_TRACE(std::to_string(width) + " " + titles[k]);
      EXPECT_GE(t.min().x, sheet.x) << Show(t);
      EXPECT_LE(t.max().x, sheet.x + sheet.width) << Show(t);
      EXPECT_GE(title->fontSize(), author->fontSize());
      EXPECT_GT(t.min().y, a.max().y) << Show(t) << " over " << Show(a);
      // The staves start below the author.
      const auto staff = Ink(scene.sheet->GetMeasure(0, 0).Clef->transform());
      ASSERT_TRUE(staff);
      EXPECT_GT(a.min().y, staff->max().y);
      // The short title fits at its own size on the wide sheet.
      if (k == 0 && width == 2000) {
        EXPECT_EQ(title->fontSize(), 88);
      }
      // The long one wraps on the narrow sheet at the author's size.
      if (k == 1 && width == 720) {
        EXPECT_EQ(title->fontSize(), author->fontSize());
        EXPECT_GT(t.size().y, 1.5f * title->fontSize());
      }
      Save(scene, k == 0 ? "collide-title" : "collide-title-long", width);
    }
  }
}

// Sharps, flats and naturals on first notes after a clef alone (line starts past the first), a
// key signature, a time signature, a repeat sign and a plain bar, also in a chord.
TEST(SheetCollisions, FirstNoteAccidentalClearsTheSignsBeforeIt) {
  // Accidentals in C major, then in A major (F5 and C5 naturals).
  const char* firsts[] = {"F#5", "Bb4", "C#4", "F5", "Bb4", "C5"};
  std::vector<M> measures;
  for (int i = 0; i < 12; ++i) {
    M m{{N(1, firsts[i % 3 + (i >= 3 ? 3 : 0)]), N(1, "D5"), N(1, "A4"), N(1, "E4")}};
    // From measure 3 in A major, from 5 in 3/4.
    if (i >= 3) m.fifths = 3;
    if (i >= 5) m.beats = 3, m.notes.pop_back();
    if (i == 7) m.repeatStart = true;
    if (i == 9) m.notes[0] = sheet_test::C(1, {"F5", "D5", "Bb4"});
    measures.push_back(m);
  }
  for (float width : kWidths) {
    sheet_test::SheetTestScene scene(true);
    scene.Plain();
    scene.Draw(sheet_test::MakeScore({{"", {measures}}}), width);
    scene.fixture.Step();
    int checked = 0;
    for (int i = 0; i < MeasureCount(*scene.sheet); ++i) {
      MeasureObject& m = scene.sheet->GetMeasure(0, i);
      for (const engine::Bounds& sign : Accidentals(scene.sheet->GetNote(0, i, 0))) {
        for (const engine::Bounds& before : SignsBeforeNotes(m)) {
          EXPECT_FALSE(Overlap(sign, before)) << "width " << width << " measure " << i << ": " << Show(sign) << " on " << Show(before);
        }
        ++checked;
      }
    }
    EXPECT_GE(checked, 12);
    Save(scene, "collide-first-accidental", width);
  }
}

TEST(SheetCollisions, TempoTextClearsClefAndSignaturesAboveTheStaff) {
  std::vector<M> measures;
  for (int i = 0; i < 6; ++i) {
    M m{{N(1, "C5"), N(1, "C5"), N(1, "C5"), N(1, "C5")}};
    m.fifths = i < 3 ? 7 : -7;
    m.bpm = i % 3 == 0 ? 100.0f + static_cast<float>(i) : 0.0f;
    if (i >= 3) m.clef = Clef(ClefType::Bass, 0), m.notes = {N(1, "C3"), N(1, "C3"), N(1, "C3"), N(1, "C3")};
    if (i == 3) m.beats = 12, m.beat = 8, m.notes = {N(3, "C3"), N(3, "C3")};
    if (i > 3) m.beats = 12, m.beat = 8, m.notes = {N(3, "C3"), N(3, "C3")};
    measures.push_back(m);
  }
  measures[1].bpm = 100;  // Same tempo: no text.
  for (float width : kWidths) {
    sheet_test::SheetTestScene scene(true);
    scene.Plain();
    scene.Draw(sheet_test::MakeScore({{"", {measures}}}), width);
    scene.fixture.Step();
    int texts = 0;
    for (int i = 0; i < MeasureCount(*scene.sheet); ++i) {
      MeasureObject& m = scene.sheet->GetMeasure(0, i);
      if (m.Bpm == nullptr) continue;
      ++texts;
      const engine::Bounds text = m.Bpm->text->bounds();
      for (const engine::Bounds& sign : SignsBeforeNotes(m)) {
        EXPECT_FALSE(Overlap(text, sign)) << "width " << width << " measure " << i << ": " << Show(text) << " on " << Show(sign);
      }
      // Above the staff's top line.
      const float topLine = m.transform().position().y + 2 * scene.sheet->SheetConfig.HeightOfNoteSpots() * 2;
      EXPECT_GT(text.min().y, topLine) << i;
    }
    EXPECT_EQ(texts, 2);
    Save(scene, "collide-tempo", width);
  }
}

// A pooled key signature given back keeps its accidentals under it, shown, until the redraw's
// sweep: the tempo text over a redrawn key clears the accidentals it shows now, not those.
TEST(SheetCollisions, TempoTextOverARedrawnKeyClearsOnlyTheAccidentalsShown) {
  auto score = [](int fifths) {
    M m{{N(1, "C5"), N(1, "C5"), N(1, "C5"), N(1, "C5")}};
    m.fifths = fifths;
    m.bpm = 100;
    return sheet_test::MakeScore({{"", {{m}}}});
  };
  auto tempoY = [](sheet_test::SheetTestScene& scene) { return scene.sheet->GetMeasure(0, 0).Bpm->transform().localPosition().y; };
  float fresh = 0;
  {
    sheet_test::SheetTestScene scene;
    scene.Draw(score(-1));
    fresh = tempoY(scene);
  }
  sheet_test::SheetTestScene scene;
  scene.Draw(score(7));
  const float overSharps = tempoY(scene);
  scene.Draw(score(-1));
  EXPECT_GT(overSharps, fresh + 1);  // the seven sharps reach higher than the one flat
  EXPECT_NEAR(tempoY(scene), fresh, 0.01f);
}

TEST(SheetCollisions, TimeSignatureTakesTheWidthOfItsWiderNumber) {
  std::vector<M> measures;
  auto add = [&](int beats, int beat, int fifths, std::vector<NotePtr> notes) {
    M m;
    m.beats = beats, m.beat = beat, m.fifths = fifths, m.notes = std::move(notes);
    measures.push_back(m);
  };
  std::vector<NotePtr> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(N(0.5f, i == 0 ? "G#4" : "A4"));
  add(12, 8, 3, twelve);
  add(12, 8, 3, {N(3, "A4"), N(3, "A4")});
  add(24, 4, 3, {N(4, "A4"), N(4, "A4"), N(4, "A4"), N(4, "A4"), N(4, "A4"), N(4, "A4")});
  add(4, 4, -4, {N(4, "B4")});
  add(12, 16, -4, {N(3, "A4")});
  for (float width : kWidths) {
    sheet_test::SheetTestScene scene(true);
    scene.Plain();
    scene.Draw(sheet_test::MakeScore({{"", {measures}}}), width);
    scene.fixture.Step();
    int checked = 0;
    for (int i = 0; i < MeasureCount(*scene.sheet); ++i) {
      MeasureObject& m = scene.sheet->GetMeasure(0, i);
      if (m.TimeSignature == nullptr) continue;
      ++checked;
      const auto time = Ink(m.TimeSignature->transform());
      ASSERT_TRUE(time);
      std::vector<engine::Bounds> before;
      if (auto bar = Ink(*m.StartBar)) before.push_back(*bar);
      if (m.ShowsClef()) before.push_back(*Ink(m.Clef->transform()));
      if (m.ShowsKeySignature()) {
        for (auto* a : m.KeySignature->Accidentals) before.push_back(*Ink(a->transform()));
      }
      for (const engine::Bounds& b : before) {
        EXPECT_LT(b.max().x, time->min().x) << "width " << width << " measure " << i;
      }
      NoteObject& first = scene.sheet->GetNote(0, i, 0);
      std::vector<engine::Bounds> after = Accidentals(first);
      after.push_back(first.bodyRenderer->bounds());
      if (auto bar = Ink(*m.EndBar)) after.push_back(*bar);
      for (const engine::Bounds& b : after) EXPECT_GT(b.min().x, time->max().x) << "width " << width << " measure " << i;
    }
    EXPECT_EQ(checked, 4);
    Save(scene, "collide-time-signature", width);
  }
}

// Groups of 8ths to 64ths with the stems up and down. Each level past the third moves every beam
// out by one step, so the innermost beam keeps the distance from the nearest head that the third
// level of 32nds has, and no beam reaches a head's centre or lands beyond it.
TEST(SheetCollisions, DeepBeamsStayOnTheStemSideOfTheHeads) {
  auto group = [](float value, const char* a, const char* b) {
    std::vector<NotePtr> notes;
    for (int i = 0; i < 4; ++i) notes.push_back(N(value, i % 2 == 0 ? a : b));
    return notes;
  };
  std::vector<M> measures;
  for (float value : {0.125f, 0.0625f}) {
    for (auto [a, b] : {std::pair{"E4", "G4"}, std::pair{"A5", "F5"}, std::pair{"C4", "C6"}}) {
      M m;
      m.beats = 1, m.beat = value == 0.125f ? 8 : 16;
      m.notes = group(value, a, b);
      measures.push_back(m);
    }
  }
  for (float width : kWidths) {
    sheet_test::SheetTestScene scene(true);
    scene.Plain();
    scene.Draw(sheet_test::MakeScore({{"", {measures}}}), width);
    scene.fixture.Step();
    const float step = BeamObject::positionYSpacing * 16;
    for (int k = 0; k < MeasureCount(*scene.sheet); ++k) {
      MeasureObject& measure = scene.sheet->GetMeasure(0, k);
      ASSERT_EQ(measure.BeamGroups.size(), 1u);
      const int levels = measure.BeamGroups[0].Count();
      EXPECT_EQ(levels, k < 3 ? 3 : 4);
      NoteObject& first = *measure.NoteObjects[0];
      NoteObject& owner = *first.GetNoteFarthestFromTailTip();
      const bool down = first.IsInverted;
      NoteObject *top = nullptr, *bottom = nullptr;
      FiguresBeamer::GetFarthestNoteObjects(measure.NoteObjects, 0, 3, top, bottom);
      const float reference = (down ? bottom : top)->transform().position().y;
      for (auto& beam : owner.Beams) {
        const auto box = Ink(beam->transform());
        ASSERT_TRUE(box);
        const float nearEdge = down ? reference - box->max().y : box->min().y - reference;
        // The innermost level keeps one step less half its thickness; the others more.
        EXPECT_GE(nearEdge, step - box->size().y / 2 - 0.01f) << "measure " << k << " level " << beam->Level;
        if (beam->Level == levels) {
          EXPECT_NEAR(nearEdge, step - box->size().y / 2, 0.01f) << "measure " << k;
        }
        for (int i = 0; i < 4; ++i) {
          const float head = measure.NoteObjects[static_cast<size_t>(i)]->transform().position().y;
          EXPECT_TRUE(down ? box->max().y < head : box->min().y > head) << "measure " << k << " level " << beam->Level;
        }
      }
    }
    Save(scene, "collide-deep-beams", width);
  }
}

// Tuplet numbers of one to three digits draw every digit, side by side, inside their brackets.
TEST(SheetCollisions, TupletNumbersOfSeveralDigitsAreDrawnSideBySide) {
  auto tuplet = [](int count, int inTimeOf, float figure) {
    std::vector<NotePtr> notes;
    for (int i = 0; i < count; ++i) {
      auto note = N(figure, "C5");
      note->Length = Length(figure * static_cast<float>(inTimeOf) / static_cast<float>(count),
                            figure == 0.5f ? LengthType::Eighth : LengthType::Sixteenth, false, TimeModification(inTimeOf, count));
      notes.push_back(note);
    }
    return notes;
  };
  M three, twelve, fifteen;
  three.notes = tuplet(3, 2, 0.5f), three.beats = 1;
  twelve.notes = tuplet(12, 8, 0.5f);
  fifteen.notes = tuplet(15, 8, 0.25f), fifteen.beats = 2;
  const std::vector<std::pair<int, std::string>> expected = {{3, "3"}, {12, "12"}, {15, "15"}};
  for (float width : kWidths) {
    sheet_test::SheetTestScene scene(true);
    scene.Plain();
    scene.Draw(sheet_test::MakeScore({{"", {{three, twelve, fifteen}}}}), width);
    scene.fixture.Step();
    for (int i = 0; i < 3; ++i) {
      NoteObject& first = scene.sheet->GetNote(0, i, 0);
      ASSERT_TRUE(first.Tuplet) << i;
      TupletObject& sign = *first.Tuplet;
      EXPECT_EQ(sign.number, expected[static_cast<size_t>(i)].first);
      std::vector<engine::Bounds> digits;
      for (auto* r : sign.Number->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (r->enabled() && r->sprite() && r->HasGeometry()) digits.push_back(r->bounds());
      }
      ASSERT_EQ(digits.size(), expected[static_cast<size_t>(i)].second.size()) << i;
      for (size_t k = 1; k < digits.size(); ++k) {
        EXPECT_LE(digits[k - 1].max().x, digits[k].min().x + 0.01f) << i;
        EXPECT_FALSE(Overlap(digits[k - 1], digits[k])) << i;
      }
      // The brackets leave room for the whole number (one digit keeps the template's room, which
      // its brackets just touch).
      if (digits.size() < 2) continue;
      for (BracketObject* bracket : {sign.LeftBracket, sign.RightBracket}) {
        ASSERT_TRUE(bracket != nullptr && bracket->gameObject().activeSelf());
        const auto box = Ink(bracket->transform());
        ASSERT_TRUE(box);
        for (const engine::Bounds& d : digits) EXPECT_FALSE(Overlap(*box, d)) << i << Show(*box) << Show(d);
      }
    }
    Save(scene, "collide-tuplets", width);
  }
}

// A tie and a slur into a line that starts with a clef, three sharps and a repeat sign: the
// continued pieces start after them.
TEST(SheetCollisions, ArcsContinuedOnANewLineStartAfterItsSigns) {
  for (float width : kWidths) {
    std::vector<M> measures = Repeat({{N(1, "A4"), N(1, "A4"), N(1, "A4"), N(1, "A4")}, Clef(ClefType::Treble, 0), 3}, 24);
    sheet_test::SheetTestScene scene(true);
    scene.Plain();
    ScorePtr score = sheet_test::MakeScore({{"Piano", {measures}}});
    scene.Draw(score, width);
    int second = 1;
    while (scene.sheet->GetMeasure(0, second).IndexInMeasureLine != 0) ++second;
    Staff& staff = *score->AllStaves[0];
    staff.Measures[static_cast<size_t>(second) - 1]->Notes[3]->IsStartOfTie = true;
    staff.Measures[static_cast<size_t>(second)]->Notes[0]->IsEndOfTie = true;
    staff.Measures[static_cast<size_t>(second) - 1]->Notes[2]->IsStartOfSlur = true;
    staff.Measures[static_cast<size_t>(second)]->Notes[1]->IsEndOfSlur = true;
    staff.Measures[static_cast<size_t>(second)]->HasRepeatStart = true;
    scene.sheet->ReloadScore(width);
    scene.fixture.Step();
    ASSERT_EQ(scene.sheet->GetMeasure(0, second).IndexInMeasureLine, 0);
    MeasureObject& lineStart = scene.sheet->GetMeasure(0, second);
    ASSERT_EQ(lineStart.StartBarType, MeasureBarType::RepeatStart);
    const std::vector<engine::Bounds> signs = SignsBeforeNotes(lineStart);
    ASSERT_GE(signs.size(), 5u);
    NoteObject& tied = scene.sheet->GetNote(0, second - 1, 3);
    NoteObject& slurred = scene.sheet->GetNote(0, second - 1, 2);
    ASSERT_EQ(tied.Ties.size(), 2u);
    ASSERT_EQ(slurred.Slurs.size(), 2u);
    for (DecoratorObject* piece : {tied.Ties[1].get(), slurred.Slurs[1].get()}) {
      const auto arc = Ink(piece->transform());
      ASSERT_TRUE(arc);
      for (const engine::Bounds& sign : signs) EXPECT_GT(arc->min().x, sign.max().x) << "width " << width << " " << Show(*arc);
    }
    Save(scene, "collide-continued-arcs", width);
  }
}

// A pitch-only redraw that gives a measure's first note an accidental, or takes it away, makes
// room for it as a fresh layout does.
TEST(SheetCollisions, PitchOnlyRedrawFollowsTheFirstNotesAccidental) {
  sheet_test::SheetTestScene scene;
  ScoreObject& fresh = *engine::GameObject::Create("Fresh")->AddComponent<ScoreObject>();
  ScorePtr score = sheet_test::MakeScore({{"", {Repeat({{N(1, "G4"), N(1, "A4"), N(1, "B4"), N(1, "C5")}}, 12)}}});
  scene.Draw(score);
  fresh.Score = score;
  int target = 1;
  while (scene.sheet->GetMeasure(0, target).IndexInMeasureLine != 1) ++target;
  for (const char* pitch : {"G#4", "G4"}) {
    score->AllStaves[0]->Measures[static_cast<size_t>(target)]->Notes[0]->Pitch = sheet_test::P(pitch);
    scene.sheet->ReloadMeasures({{MeasureChange(target, MeasureChangeType::ChangePitchOnly)}});
    fresh.ReloadScore();
    const std::string difference =
        sheet_test::SheetSnapshot::Difference(sheet_test::SheetSnapshot::Of(*scene.sheet), sheet_test::SheetSnapshot::Of(fresh));
    EXPECT_TRUE(difference.empty()) << pitch << ": " << difference;
    EXPECT_EQ(scene.sheet->GetMeasure(0, target).SecondaryElementsWidths.FirstNoteLeadWidth,
              fresh.GetMeasure(0, target).SecondaryElementsWidths.FirstNoteLeadWidth);
    EXPECT_EQ(scene.sheet->GetNote(0, target, 0).transform().position().x, fresh.GetNote(0, target, 0).transform().position().x);
    if (pitch[2] == '#') {
      EXPECT_TRUE(scene.sheet->GetNote(0, target, 0).Alter);
      EXPECT_GT(fresh.GetMeasure(0, target).SecondaryElementsWidths.FirstNoteLeadWidth, 0);
    }
  }
  EXPECT_FALSE(scene.sheet->GetNote(0, target, 0).Alter);
}
