#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sheet/BeamObject.h"
#include "sheet/BracketObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/TupletObject.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;
using sheet_test::C;
using sheet_test::M;
using sheet_test::N;
using sheet_test::R;

namespace {

struct Drawn {
  sheet_test::SheetTestScene scene;
  explicit Drawn(std::vector<M> measures, bool rhythmic = false) {
    scene.settings->SetUseRhythmicSheet(rhythmic);
    scene.Draw(sheet_test::MakeScore({{"Flute", {measures}}}));
  }
  NoteObject& Note(int measure, int note) { return scene.sheet->GetNote(0, measure, note); }
  float H() const { return scene.sheet->SheetConfig.HeightOfNoteSpots(); }
  // Ledger-line heights of a figure in note spots from the middle line.
  std::vector<int> Lines(NoteObject& n) {
    std::vector<int> spots;
    for (auto& line : n.LinesBehind) {
      spots.push_back(static_cast<int>(std::lround((line->localPosition().y * n.transform().localScale().y + n.transform().localPosition().y) / H())));
    }
    return spots;
  }
};

std::optional<DecoratorType> AlterOf(NoteObject& n) {
  return n.Alter ? std::optional<DecoratorType>(n.Alter->Type) : std::nullopt;
}

}  // namespace

// In G major: F sharp plain, F natural marked, F sharp marked again, the octave above untouched,
// a rest in between changes nothing.
TEST(FigurePlacement, AccidentalsFollowTheKeyAndTheMeasuresMemory) {
  Drawn d({{{N(0.5f, "F#4"), N(0.5f, "F4"), R(0.5f), N(0.5f, "F#4"), N(0.5f, "F#5"), N(0.5f, "C4"), N(0.5f, "C#4"), N(0.5f, "C#4")},
            Clef(ClefType::Treble, 0), 1}});
  const std::optional<DecoratorType> expected[] = {std::nullopt, DecoratorType::Natural, std::nullopt, DecoratorType::Sharp,
                                                   std::nullopt, std::nullopt, DecoratorType::Sharp, std::nullopt};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(AlterOf(d.Note(0, i)), expected[i]) << i;
}

TEST(FigurePlacement, AccidentalReloadKeepsFittingSignsAndTakesDoubleAlterations) {
  Drawn d({{{N(2, "F#4"), N(2, "G4")}}});
  MeasureObject& m = d.scene.sheet->GetMeasure(0, 0);
  DecoratorObject* sharp = d.Note(0, 0).Alter.get();
  ASSERT_NE(sharp, nullptr);
  m.Measure->Notes[1]->Pitch->Alter = 2;
  FiguresInstantiator::ReloadAccidentalsInMeasure(m);
  EXPECT_EQ(d.Note(0, 0).Alter.get(), sharp);
  EXPECT_EQ(AlterOf(d.Note(0, 1)), DecoratorType::Sharp);
  m.Measure->Notes[1]->Pitch->Alter = -2;
  EXPECT_NO_THROW(FiguresInstantiator::ReloadAccidentalsInMeasure(m));
  EXPECT_EQ(AlterOf(d.Note(0, 1)), DecoratorType::Flat);
  EXPECT_EQ(FiguresInstantiator::AlterToDecoratorType(2), DecoratorType::Sharp);
}

TEST(FigurePlacement, LedgerLinesOfNotesAndChords) {
  // Spot 8 (C6), spot 7 (B5), spot -8 (A3); then C6 moved to spot 5 (G5), and A5 (spot 6) to F5.
  Drawn d({{{N(1, "C6"), N(1, "B5"), N(1, "A3"), N(1, "A5")}}, {{C(4, {"D6", "C6", "F5"})}}});
  EXPECT_EQ(d.Lines(d.Note(0, 0)), (std::vector<int>{8, 6}));
  EXPECT_EQ(d.Lines(d.Note(0, 1)), (std::vector<int>{6}));
  EXPECT_EQ(d.Lines(d.Note(0, 2)), (std::vector<int>{-8, -6}));
  EXPECT_EQ(d.Lines(d.Note(0, 3)), (std::vector<int>{6}));
  // The chord of spots 9, 8 and 4 turned stem up: 9 moves right of the stem, both get lines at 8 and 6.
  NoteObject& chord = d.Note(1, 0);
  chord.SetInverted(false);
  chord.PositionChordNotes();
  FiguresInstantiator::placeLinesBehindNotes(chord, 0, d.scene.sheet->SheetConfig, d.scene.sheet->DynamicValuesConfig);
  EXPECT_GT(chord.ChordNoteObjects[0]->transform().localPosition().x, 0);
  EXPECT_EQ(d.Lines(*chord.ChordNoteObjects[0]), (std::vector<int>{8, 6}));
  EXPECT_EQ(d.Lines(*chord.ChordNoteObjects[1]), (std::vector<int>{8, 6}));
  EXPECT_TRUE(chord.ChordNoteObjects[2]->LinesBehind.empty());
  // Moving notes down removes their lines.
  NoteObject& high = d.Note(0, 0);
  FiguresInstantiator::placeLinesBehindNotes(high, 5 * d.H(), d.scene.sheet->SheetConfig, d.scene.sheet->DynamicValuesConfig);
  EXPECT_TRUE(high.LinesBehind.empty());
  NoteObject& single = d.Note(0, 3);
  FiguresInstantiator::placeLinesBehindNotes(single, 5 * d.H(), d.scene.sheet->SheetConfig, d.scene.sheet->DynamicValuesConfig);
  EXPECT_TRUE(single.LinesBehind.empty());
}

TEST(FigurePlacement, DotsOfNotesChordsAndRests) {
  Drawn d({{{N(1.5f, "B4"), N(1.5f, "C5"), C(1, {"D5", "B4"})}}, {{C(3, {"C5", "B4"}), R(1)}}, {{R(1.5f), R(2.5f)}}});
  const float h = d.H();
  auto dotSpot = [&](NoteObject& n) {
    return static_cast<int>(std::lround((n.Dot->transform().localPosition().y * n.transform().localScale().y + n.transform().localPosition().y) / h));
  };
  EXPECT_EQ(dotSpot(d.Note(0, 0)), 1);  // B4 on the middle line: dot in the space above
  EXPECT_EQ(dotSpot(d.Note(0, 1)), 1);  // C5 in a space: dot beside it
  EXPECT_FLOAT_EQ(d.Note(0, 0).Dot->transform().localPosition().x, 1.75f);
  // A dotted second at spots 1 and 0: dots at 1 and -1.
  NoteObject& second = d.Note(1, 0);
  EXPECT_EQ(dotSpot(*second.ChordNoteObjects[0]), 1);
  EXPECT_EQ(dotSpot(*second.ChordNoteObjects[1]), -1);
  // A rest's dot sits one spot above the middle line.
  EXPECT_EQ(dotSpot(d.Note(2, 0)), 1);
}

TEST(FigurePlacement, ChordSecondsStemsAndTheRhythmicSheet) {
  {
  Drawn d({{{C(1, {"D4", "C4"}), C(1, {"D5", "C5"}), C(1, {"E4", "D4", "C4"}), C(1, {"E4", "E4"})}}});
  auto x = [](NoteObject& chord, int k) { return chord.ChordNoteObjects[static_cast<size_t>(k)]->transform().localPosition().x; };
  EXPECT_GT(x(d.Note(0, 0), 0), 0);  // stem up: D4 right
  EXPECT_EQ(x(d.Note(0, 0), 1), 0);
  ASSERT_TRUE(d.Note(0, 1).IsInverted);
  EXPECT_LT(x(d.Note(0, 1), 1), 0);  // stem down: C5 left
  EXPECT_EQ(x(d.Note(0, 2), 0), 0);  // C4-D4-E4: D4 moves, E4 stays
  EXPECT_GT(x(d.Note(0, 2), 1), 0);
  EXPECT_GT(x(d.Note(0, 3), 0), 0);  // a unison counts as a second
  // The stem grows from the chord note farthest from its tip; turned down it goes to the top note.
  EXPECT_TRUE(d.Note(0, 0).ChordNoteObjects[1]->tailRenderer->enabled());
  EXPECT_FALSE(d.Note(0, 0).ChordNoteObjects[0]->tailRenderer->enabled());
  EXPECT_TRUE(d.Note(0, 1).ChordNoteObjects[0]->tailRenderer->enabled());
  }
  Drawn r({{{C(2, {"G4", "E4", "C4"}), N(1, "F#5"), N(1, "A5")}}}, true);
  NoteObject& chord = r.Note(0, 0);
  EXPECT_FALSE(chord.ChordNoteObjects[0]->gameObject().activeSelf());
  EXPECT_TRUE(chord.ChordNoteObjects[2]->gameObject().activeSelf());
  EXPECT_EQ(chord.ChordNoteObjects[2]->transform().localPosition().y, 0);
  EXPECT_EQ(r.Note(0, 1).transform().localPosition().y, 0);
  EXPECT_FALSE(r.Note(0, 1).Alter);
  EXPECT_FALSE(r.Note(0, 1).IsInverted);
  // Destroying the chord shows its hidden heads again.
  NoteObject* member = chord.ChordNoteObjects[0].get();
  chord.DestroyNote();
  EXPECT_TRUE(member->gameObject().activeSelf());
}

TEST(FigurePlacement, RestHeights) {
  float whole = 0;
  {
  Drawn d({{{R(0.5f), R(0.25f), R(0.125f), R(0.0625f), R(1), R(2)}}, {{R(4)}}});
  const float h = d.H();
  EXPECT_EQ(d.Note(0, 0).transform().localPosition().y, 0);
  EXPECT_NEAR(d.Note(0, 1).transform().localPosition().y, -2 * h, 1e-4f);
  EXPECT_NEAR(d.Note(0, 2).transform().localPosition().y, -2 * h, 1e-4f);
  EXPECT_NEAR(d.Note(0, 3).transform().localPosition().y, -4 * h, 1e-4f);
  EXPECT_EQ(d.Note(0, 4).transform().localPosition().y, 0);
  EXPECT_NEAR(d.Note(0, 5).transform().localPosition().y, 1.85f * 0.21081f * 16, 1e-4f);
  whole = d.Note(1, 0).transform().localPosition().y;
  EXPECT_NEAR(whole, 2 * h + 1.85f * -0.2081f * 16, 1e-4f);
  EXPECT_EQ(d.Note(0, 1).RestQuaverTopRenderers.size(), 2u);
  }
  Drawn r({{{R(4)}}}, true);
  EXPECT_NEAR(whole - r.Note(0, 0).transform().localPosition().y, 2 * r.H(), 1e-4f);
}

TEST(Beams, DirectionHeightAndPartialBeams) {
  {
  Drawn d({{{N(0.5f, "E4"), N(0.5f, "G4"), N(0.5f, "D5"), N(0.5f, "A5"), N(0.75f, "C4"), N(0.25f, "E4"), N(0.25f, "G4"), N(0.75f, "B4")}}});
  const float l = 16;
  // Heads below the middle line: stems up, one beam 3 note units above the highest head.
  NoteObject& first = d.Note(0, 0);
  EXPECT_FALSE(first.IsInverted);
  ASSERT_EQ(first.Beams.size(), 1u);
  EXPECT_NEAR(first.Beams[0]->transform().position().y, d.Note(0, 1).transform().position().y + 3 * l, 1e-3f);
  EXPECT_FALSE(first.tailTopRenderer->enabled());
  // Mostly above the middle line: every stem down, even D4's... here E4 - A5 sums to down.
  NoteObject& third = d.Note(0, 2);
  EXPECT_TRUE(third.IsInverted);
  EXPECT_TRUE(d.Note(0, 3).IsInverted);
  EXPECT_NEAR(third.Beams[0]->transform().position().y, third.transform().position().y - 3 * l, 1e-3f);
  // A dotted eighth and a sixteenth: the partial beam on the last note points left; a sixteenth
  // before a dotted eighth points right.
  NoteObject& dotted = d.Note(0, 4);
  ASSERT_EQ(dotted.Beams.size(), 2u);
  const BeamObject& partial = *dotted.Beams[1];
  EXPECT_EQ(partial.Level, 2);
  EXPECT_LT(partial.transform().position().x, d.Note(0, 5).transform().position().x + 1.0f * l);
  NoteObject& sixteenth = d.Note(0, 6);
  ASSERT_EQ(sixteenth.Beams.size(), 2u);
  EXPECT_GT(sixteenth.Beams[1]->transform().position().x, sixteenth.transform().position().x);
  // The second beam sits one note unit closer to the heads.
  EXPECT_NEAR(std::fabs(dotted.Beams[0]->transform().position().y - dotted.Beams[1]->transform().position().y), l, 1e-3f);
  // Stems meet their beam: in these ordinary groups the stem stops 0.34 note units short of the beam's
  // centre, on the heads' side.
  for (int i = 0; i < 4; ++i) {
    NoteObject& n = d.Note(0, i);
    const float tip = n.transform().position().y + (n.TailTransform->localPosition().y * 2 * 0.665f) * l;
    const float beam = d.Note(0, i < 2 ? 0 : 2).Beams[0]->transform().position().y;
    EXPECT_NEAR(tip, beam + (n.IsInverted ? 0.34f : -0.34f) * l, 0.5f) << i;
  }
  }
  Drawn r({{{N(0.5f, "G5"), N(0.5f, "A5"), N(3, "B5")}}}, true);
  EXPECT_FALSE(r.Note(0, 0).IsInverted);
}

TEST(Beams, ABeamedChordThatTurnsHandsItsBeamsToItsOtherEnd) {
  Drawn d({{{C(0.5f, {"C6", "A5"}), N(0.5f, "G5"), N(3, "C5")}}});
  NoteObject& chord = d.Note(0, 0);
  ASSERT_TRUE(chord.IsInverted);
  EXPECT_EQ(chord.ChordNoteObjects[0]->Beams.size(), 1u);
  EXPECT_TRUE(chord.ChordNoteObjects[1]->Beams.empty());
}

TEST(Tuplets, SignsSitOnTheStemSideWithTheirNumber) {
  const float t = 1.0f / 3.0f;
  {
  Drawn d({{{N(t, "E4"), N(t, "F4"), N(t, "G4"), N(t, "A5"), N(t, "B5"), N(t, "G5"), C(2, {"C5", "A4"})}}});
  TupletObject& up = *d.Note(0, 0).Tuplet;
  TupletObject& down = *d.Note(0, 3).Tuplet;
  EXPECT_EQ(up.number, 3);
  EXPECT_GT(up.transform().position().y, d.Note(0, 2).transform().position().y + 40);
  EXPECT_LT(down.transform().position().y, d.Note(0, 4).transform().position().y - 40);
  EXPECT_GT(up.LeftBracket->transform().localScale().y, 0);
  EXPECT_LT(down.LeftBracket->transform().localScale().y, 0);
  EXPECT_TRUE(up.LeftBracket->gameObject().activeSelf());
  EXPECT_TRUE(up.LeftBracket->HasLeft());
  EXPECT_FALSE(up.LeftBracket->HasRight());
  EXPECT_TRUE(up.RightBracket->HasRight());
  }
  // On a rhythmic sheet every sign goes above.
  Drawn r({{{N(t, "A5"), N(t, "B5"), N(t, "G5"), N(3, "C5")}}}, true);
  EXPECT_GT(r.Note(0, 0).Tuplet->transform().position().y, r.Note(0, 0).transform().position().y);
}
