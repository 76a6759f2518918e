/*
 * Checks the pooled objects, the prefab templates and the signs and highlights of a drawn sheet.
 * All tests but the one on outline sprites first build a SheetTestScene, because the pools are
 * static and hang their idle objects under a parent in that scene. From there a test either draws
 * a small score and inspects the objects that the ScoreObject made, or takes single objects from a
 * pool or template and drives them by hand. Several tests use one object twice in a row, since a
 * reused object must lose what its former use left on it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "sheet/BeamObject.h"
#include "sheet/BracketObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/GeneralHighlightObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteComponentsEnabler.h"
#include "sheet/NoteObject.h"
#include "sheet/PartObject.h"
#include "sheet/PlayingMarker.h"
#include "sheet/RepeatSignObject.h"
#include "sheet/SheetShapes.h"
#include "sheet/SoftHighlightObject.h"
#include "sheet/StaffObject.h"
#include "sheet/TupletObject.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;
using sheet_test::M;
using sheet_test::N;

namespace {

// Counts a pooled object's hide-and-show cycles.
class ToggleCounter : public engine::Component {
 public:
  // Counting starts when the component is added, so hides that happened during the first draw are
  // not included.
  int disables = 0;
  void OnDisable() override { ++disables; }
};

// The lengths of a bar add up to 1 + 0.5 + 0.5 + 2 = 4 quarters, and the F sharp lies outside a
// plain C major key, so a drawn bar needs more than bare heads.
std::vector<M> Bars(int count) {
  std::vector<M> list;
  for (int i = 0; i < count; ++i) list.push_back({{N(1, "C5"), N(0.5f, "D5"), N(0.5f, "E5"), N(2, "F#5")}});
  return list;
}

}  // namespace

// Initialize may be called at any time: while the pool parent lives it must change nothing, and
// once the parent is gone it must build a new one and forget the old entries.
TEST(ScorePools, InitializeKeepsLivePoolsAndStartsAfreshInANewScene) {
  sheet_test::SheetTestScene scene;
  engine::Transform* parent = ScorePools::poolParent.get();
  ASSERT_NE(parent, nullptr);
  // Nothing has been drawn yet, so this is the only note in play and the count below is exactly 1.
  // Add hides the object at once, whereas Give leaves that to a later sweep.
  NoteObject* note = ScorePools::Take(ScorePools::Notes);
  ScorePools::Notes.Add(note);
  ScorePools::Initialize();
  EXPECT_EQ(ScorePools::poolParent.get(), parent);
  EXPECT_EQ(ScorePools::Notes.Count(), 1);
  // Hidden objects wait under "Pool" with their local values.
  EXPECT_EQ(note->transform().parent(), parent);
  EXPECT_FALSE(note->gameObject().activeSelf());
  // The scene ends: the pooled objects die with it, and nothing touches them again.
  engine::Object::DestroyImmediate(&parent->gameObject());
  // The reference turns false by the destruction alone; no code here clears it.
  EXPECT_FALSE(ScorePools::poolParent);
  // A null reference stands in for an entry whose object has died. The sweep has to step over it
  // instead of hiding it.
  ScorePools::Notes.AddWithoutDeactivating(engine::Ref<NoteObject>(nullptr));
  EXPECT_NO_THROW(ScorePools::DisableUnusedObjectsExceptTiesAndSlurs());
  ScorePools::Initialize();
  EXPECT_TRUE(ScorePools::poolParent);
  // The null entry must be dropped with the old pool, otherwise the next Take could hand it out
  // instead of a usable note.
  EXPECT_EQ(ScorePools::Notes.Count(), 0);
  EXPECT_NE(ScorePools::Take(ScorePools::Notes), nullptr);
}

// Give puts an object back without hiding it, so an element that is redrawn can take it again with
// no toggle. Traced here: a and b are given back, b is taken again, the first sweep hides a alone
// and the second finds nothing left to hide.
TEST(ScorePools, DeferredSweepsHideOnlyWhatNoElementTookBack) {
  sheet_test::SheetTestScene scene;
  NoteObject* a = ScorePools::Take(ScorePools::Rests);
  NoteObject* b = ScorePools::Take(ScorePools::Rests);
  ScorePools::Give(ScorePools::Rests, a);
  ScorePools::Give(ScorePools::Rests, b);
  // Taken again: the most recently given back first, untouched; then a hidden one, then new.
  EXPECT_EQ(ScorePools::Take(ScorePools::Rests), b);
  ScorePools::Rests.DeactivateUnusedObjects();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_TRUE(b->gameObject().activeSelf());
  // Object b is in use and no longer waits in the pool, so repeated sweeps must leave it shown.
  ScorePools::Rests.DeactivateUnusedObjects();
  EXPECT_TRUE(b->gameObject().activeSelf());
  // Only the hidden a is left in the pool, and Take has to show it again before handing it out.
  NoteObject* again = ScorePools::Take(ScorePools::Rests);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  // Both rests are out now, so the pool is empty and Take must build a third.
  NoteObject* fresh = ScorePools::Take(ScorePools::Rests);
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
  // A tuplet comes with both half-brackets.
  TupletObject* tuplet = ScorePools::Take(ScorePools::Tuplets);
  ASSERT_NE(tuplet->LeftBracket, nullptr);
  EXPECT_EQ(tuplet->LeftBracket->transform().parent(), &tuplet->transform());
  // Each half carries only its outer end; the inner ends stay open.
  EXPECT_TRUE(tuplet->LeftBracket->HasLeft());
  EXPECT_FALSE(tuplet->LeftBracket->HasRight());
  EXPECT_TRUE(tuplet->RightBracket->HasRight());
  EXPECT_FALSE(tuplet->RightBracket->HasLeft());
}

// Every template builds with the children and components its users look up.
TEST(ScorePools, EveryTemplateInstantiatesWithItsParts) {
  sheet_test::SheetTestScene scene;
  for (const std::string& path : {ScorePrefabs::Staff(), ScorePrefabs::StaffTexture(), ScorePrefabs::Measure(),
                                  ScorePrefabs::SheetBackground(), ScorePrefabs::Text(), ScorePrefabs::Bracket(),
                                  ScorePrefabs::PartObject(), ScorePrefabs::Note(), ScorePrefabs::Rest(),
                                  ScorePrefabs::RestQuaverTops(), ScorePrefabs::NoteChord(), ScorePrefabs::MeasureHighlight(),
                                  ScorePrefabs::Clef(), ScorePrefabs::OctaveChange(), ScorePrefabs::Bpm(),
                                  ScorePrefabs::TimeSignature(), ScorePrefabs::KeySignature(), ScorePrefabs::KeySignatureSharp(),
                                  ScorePrefabs::KeySignatureFlat(), ScorePrefabs::KeySignatureNatural(),
                                  ScorePrefabs::RepeatEnding(), ScorePrefabs::RepeatSign(), ScorePrefabs::ScoreEndSign(),
                                  ScorePrefabs::MeasureBar(), ScorePrefabs::Tuplet(), ScorePrefabs::Beam(),
                                  ScorePrefabs::LineBehind(), ScorePrefabs::Sharp(), ScorePrefabs::Flat(), ScorePrefabs::Natural(),
                                  ScorePrefabs::Dot(), ScorePrefabs::Tie(), ScorePrefabs::Slur(),
                                  ScorePrefabs::AnimatedNotesBodies(), ScorePrefabs::SoftHighlight(),
                                  ScorePrefabs::GeneralHighlight(), ScorePrefabs::NoteHighlight(), ScorePrefabs::TitleBlock()}) {
    // A failed expectation does not stop the loop, so one run reports each broken template by its
    // path.
    EXPECT_NE(ScorePrefabs::Instantiate(path), nullptr) << path;
  }
  NoteObject& note = *ScorePrefabs::Instantiate(ScorePrefabs::Note())->GetComponent<NoteObject>();
  // These parts are looked up by name, so renaming a child in the template breaks the lookup
  // without any compile error.
  for (const char* child : {"Body", "Eyes", "Tail", "TailTop"}) EXPECT_NE(note.transform().Find(child), nullptr) << child;
  EXPECT_NE(note.ColliderObj, nullptr);
  EXPECT_EQ(note.TailTransform->localScale(), NoteObject::defaultTailScale);
  BeamObject& beam = *ScorePrefabs::Instantiate(ScorePrefabs::Beam())->GetComponent<BeamObject>();
  EXPECT_NE(beam.LeftTransform, nullptr);
  // Rests use the same NoteObject component as notes but have no tail, so code that handles both
  // must allow a null TailTransform.
  EXPECT_EQ(ScorePrefabs::Instantiate(ScorePrefabs::Rest())->GetComponent<NoteObject>()->TailTransform, nullptr);
}

// A head's enabler serves the note it belongs to: out of view the note cannot be hit.
TEST(ScorePools, AHeadsComponentsEnablerSwitchesItsNotesCollider) {
  sheet_test::SheetTestScene scene;
  for (const std::string& path : {ScorePrefabs::Note(), ScorePrefabs::Rest()}) {
    SCOPED_TRACE(path);
    NoteObject& note = *ScorePrefabs::Instantiate(path)->GetComponent<NoteObject>();
    // The enabler sits on the Body child and reaches the collider through parentNoteObj. If
    // copying a template left that reference on the template's note, a copy going out of view
    // would switch off the wrong collider.
    auto* enabler = note.transform().Find("Body")->GetComponent<NoteComponentsEnabler>();
    ASSERT_NE(enabler, nullptr);
    EXPECT_EQ(enabler->parentNoteObj.get(), &note) << "the copy's own note, not the template's";
    ASSERT_NE(note.ColliderObj, nullptr);
    // The callbacks are called directly, so the result depends on neither a camera nor a frame
    // step.
    enabler->OnBecameInvisible();
    EXPECT_FALSE(note.ColliderObj->enabled());
    enabler->OnBecameVisible();
    EXPECT_TRUE(note.ColliderObj->enabled());
  }
}

// The beam's bar and end pieces are its children of these names; turning them into images
// takes them again by name.
TEST(ScorePools, ABeamsPartsAreFoundByNameAgainWhenTheyBecomeImages) {
  sheet_test::SheetTestScene scene;
  BeamObject& beam = *ScorePrefabs::Instantiate(ScorePrefabs::Beam())->GetComponent<BeamObject>();
  // Pointers to members tie each field to its child's name, so the same check can run before and
  // after the change to images.
  const std::pair<engine::Transform* BeamObject::*, const char*> parts[] = {
      {&BeamObject::BodyTransform, "Beam"}, {&BeamObject::LeftTransform, "Beam Left"}, {&BeamObject::RightTransform, "Beam Right"}};
  const auto expectParts = [&] {
    for (const auto& [part, name] : parts) {
      ASSERT_NE(beam.*part, nullptr) << name;
      EXPECT_EQ((beam.*part)->gameObject().name(), name);
      EXPECT_EQ((beam.*part)->parent(), &beam.transform()) << name;
    }
  };
  expectParts();
  // The fields are cleared first so that the second check cannot pass on pointers left from the
  // template; the replacement has to find the children by name and fill the fields again.
  for (const auto& [part, name] : parts) beam.*part = nullptr;
  FiguresInstantiator::ReplaceSpriteRenderersWithImages_Beam(beam);
  expectParts();
}

// A redraw that changes nothing hides and shows no object, and takes no new ones.
TEST(ScorePools, AnUnchangedRedrawTogglesNoObject) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Bars(10), Bars(10)}}});
  // The bar begins C5, D5. The second note becomes a C5 too, since a tie joins notes of equal
  // pitch, and so the redraw also has a tie to keep.
  score->AllStaves[0]->Measures[2]->Notes[0]->IsStartOfTie = true;
  score->AllStaves[0]->Measures[2]->Notes[1]->Pitch = sheet_test::P("C5");
  scene.Draw(score);
  std::vector<ToggleCounter*> counters;
  int shown = 0;
  scene.sheet->gameObject().ForEachInHierarchy([&](engine::GameObject& go) {
    // The counters are kept in a list because an object that goes back to its pool moves under the
    // pool's parent, where a later walk through the sheet would miss it.
    counters.push_back(go.AddComponent<ToggleCounter>());
    shown += go.activeInHierarchy() ? 1 : 0;
  });
  const int pooledNotes = ScorePools::Notes.Count();
  // With the recorded changes cleared, the calculated list describes no edit, and the reload has
  // no measure to rebuild.
  score->ClearChanges();
  scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
  int after = 0, toggled = 0;
  scene.sheet->gameObject().ForEachInHierarchy([&](engine::GameObject& go) { after += go.activeInHierarchy() ? 1 : 0; });
  for (ToggleCounter* c : counters) toggled += c->disables;
  EXPECT_EQ(after, shown);
  // Equal totals alone would not show an object that was hidden and shown again in the same
  // redraw; the counters catch that cycle.
  EXPECT_EQ(toggled, 0);
  EXPECT_EQ(ScorePools::Notes.Count(), pooledNotes);
}

TEST(SignObjects, KeySignatureCollidersRaisesAndMargins) {
  sheet_test::SheetTestScene scene;
  // The bars have three flats, three sharps and no accidentals. The last one must cancel the
  // sharps, so its signature is made of naturals although its key has none of its own.
  scene.Draw(sheet_test::MakeScore({{"Flute", {{M{{N(4, "C5")}, Clef(ClefType::Treble, 0), -3}, M{{N(4, "C5")}, Clef(ClefType::Treble, 0), 3},
                                                  M{{N(4, "C5")}, Clef(ClefType::Treble, 0), 0}}}}}));
  ScoreObject& sheet = *scene.sheet;
  const float h = sheet.SheetConfig.HeightOfNoteSpots();
  KeySignatureObject& flats = *sheet.GetMeasure(0, 0).KeySignature;
  // B4 flat stands 0.85 x 16 above the middle line.
  EXPECT_NEAR(flats.Accidentals[0]->transform().localPosition().y, 13.6f, 1e-3f);
  const float boxHeight = 4 * h + 16;  // A4 to E5 plus a flat's scale
  // Both signatures span four note spots, so their boxes differ only by the extra 20 that flats
  // get.
  EXPECT_NEAR(flats.Collider()->size().y, boxHeight + 20, 1e-3f);
  KeySignatureObject& sharps = *sheet.GetMeasure(0, 1).KeySignature;
  EXPECT_NEAR(sharps.Collider()->size().y, 4 * h + 16, 1e-3f);  // C5 to G5, no margin
  // A key without accidentals cannot be hit; reused for a key with accidentals it can again.
  KeySignatureObject* naturals = sheet.GetMeasure(0, 2).KeySignature;
  ASSERT_NE(naturals, nullptr);
  // What counts is whether the signature shows accidentals, not whether its key has them: the
  // naturals of C major can be hit.
  EXPECT_TRUE(naturals->Collider()->enabled());
  DynamicValuesConfig values;
  KeySignatureObject& empty = *ScorePrefabs::Instantiate(ScorePrefabs::KeySignature())->GetComponent<KeySignatureObject>();
  empty.Position({}, KeySignature(KeySignatureMode::Major, 0), values, sheet.SheetConfig);
  EXPECT_FALSE(empty.Collider()->enabled());
  // An accidental is borrowed from the sharps to give this signature something to show. The list
  // is emptied at the end so that two signatures do not go on holding the same object.
  empty.Accidentals.push_back(sharps.Accidentals[0]);
  empty.Position({0}, KeySignature(KeySignatureMode::Major, 1), values, sheet.SheetConfig);
  EXPECT_TRUE(empty.Collider()->enabled());
  empty.Accidentals.clear();
}

TEST(SignObjects, ClefsOctaveSignsRepeatsAndBrackets) {
  sheet_test::SheetTestScene scene;
  // The octave shift of -1 gives the clef its octave sign, and the two trailing flags put a repeat
  // sign at each end of the bar; the lookups below need all three.
  scene.Draw(sheet_test::MakeScore({{"Flute", {{M{{N(4, "C4")}, Clef(ClefType::Treble, -1), 0, 4, 4, 0, true, true}}}}}));
  ScoreObject& sheet = *scene.sheet;
  ClefObject& clef = *sheet.GetMeasure(0, 0).Clef;
  EXPECT_NEAR(clef.transform().localScale().y, 184, 1e-3f);
  ASSERT_NE(clef.OctaveChange, nullptr);
  EXPECT_LT(clef.OctaveChange->transform().localPosition().y, -0.5f);
  const float sign = clef.OctaveChange->sprite()->size().y * clef.OctaveChange->transform().localScale().y;
  // The collider grows downwards only, by the sign's height plus 0.05, and growth on one side
  // moves the centre by half of it. A sign 0.2 high would give an offset of -0.125.
  EXPECT_NEAR(clef.Collider()->offset().y, -(sign + 0.05f) / 2, 1e-4f);
  EXPECT_NEAR(clef.Clef->size().x, 0.385f, 1e-6f);
  // Clef heights and shifts by type.
  const float n = sheet.SheetConfig.HeightOfNoteSpots();
  // Neighbouring staff lines are two note spots apart. The French violin clef sits one line below
  // the treble clef, hence 2 * n less, and the sub-bass clef one line above the bass clef, hence n
  // + 2 * n.
  const std::pair<ClefType, float> dy[] = {{ClefType::Treble, -2}, {ClefType::FrenchViolin, -2 - 2 * n}, {ClefType::Bass, n},
                                           {ClefType::SubBass, 3 * n}, {ClefType::Tenor, 2 * n}, {ClefType::Soprano, -4 * n}};
  for (auto [type, shift] : dy) {
    // The same clef is placed again and again from y = 0, so each call must set its shift afresh;
    // adding it to the former one would fail from the second type on.
    clef.Position({0, 0, 0}, type, sheet.SheetConfig);
    EXPECT_NEAR(clef.transform().localPosition().y, shift, 1e-4f);
  }
  EXPECT_THROW(clef.Position({0, 0, 0}, ClefType::None, sheet.SheetConfig), std::invalid_argument);
  // A repeat end is the mirror of a start.
  MeasureObject& m = sheet.GetMeasure(0, 0);
  auto& start = *m.StartBar->GetComponent<RepeatSignObject>();
  auto& end = *m.EndBar->GetComponent<RepeatSignObject>();
  EXPECT_EQ(start.UpperDot->localPosition().x, -end.UpperDot->localPosition().x);
  EXPECT_EQ(start.collider->offset().x, -end.collider->offset().x);
  // The mirror checks would also hold if both dots stood at 0, or if the two signs were swapped.
  // This fixes the side: a start sign has its dots to the right.
  EXPECT_GT(start.UpperDot->localPosition().x, 0);
  // A bracket's colour set again leaves its lines alone.
  BracketObject& bracket = *ScorePools::Take(ScorePools::Brackets);
  bracket.SetColor(engine::Color(1, 0, 0, 1));
  // The line is painted green behind the bracket's back. It stays green only if SetColor returns
  // early for the colour it already has, so a line recoloured directly is not repaired by setting
  // the same colour again.
  bracket.leftLine->set_color(engine::Color(0, 1, 0, 1));
  bracket.SetColor(engine::Color(1, 0, 0, 1));
  EXPECT_EQ(bracket.leftLine->color(), engine::Color(0, 1, 0, 1));
  // Unknown decorator types are refused.
  DecoratorObject& dot = *ScorePools::Take(ScorePools::Dots);
  dot.Type = static_cast<DecoratorType>(9);
  EXPECT_THROW(dot.Skin(sheet.DynamicValuesConfig.Skinner), std::invalid_argument);
}

TEST(SignObjects, PartNamesBracketsAndPlayingMarkers) {
  sheet_test::SheetTestScene scene;
  // The first part has three staves and the second only one, because a bracket is drawn just for a
  // part with several staves.
  ScorePtr score = sheet_test::MakeScore({{"A very long name of an instrument that does not fit", {Bars(2), Bars(2), Bars(2)}},
                                          {"Fl", {Bars(2)}}});
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  PartObject& three = *sheet.PartObjects()[0];
  PartObject& one = *sheet.PartObjects()[1];
  ASSERT_NE(three.bracketObject, nullptr);
  EXPECT_EQ(one.bracketObject, nullptr);
  // The length of the line is its x scale: 100 + 690 = 790 for three staves.
  EXPECT_NEAR(three.bracketObject->mainLine->transform().localScale().x, 2 * 50 + 3 * 230, 1e-3f);
  // The long name is cut to the column's width; the short one still gets a 100 x 70 hit area.
  EXPECT_NEAR(three.partNameLabel->rectSize().x * 0.35f, 300, 1e-2f);
  EXPECT_GE(one.boxCollider->size().x, 100);
  EXPECT_GE(one.boxCollider->size().y, 70);
  // Only one part shown: names hidden, bracket kept.
  score->Parts[1]->IsVisible = false;
  sheet.ReloadScore();
  // The part is fetched again because the reload sets up the part objects anew; the references
  // taken before it are not used any more.
  PartObject& alone = *sheet.PartObjects()[0];
  EXPECT_FALSE(alone.partNameLabel->gameObject().activeSelf());
  EXPECT_NE(alone.bracketObject, nullptr);
  // Markers stand beside their note, centred on the system, and follow the sheet's scale.
  auto* go = engine::GameObject::Create("Marker");
  go->AddComponent<engine::BoxCollider2D>();
  go->AddComponent<engine::SpriteRenderer>();
  PlayingMarker& marker = *go->AddComponent<PlayingMarker>();
  marker.IsStart = false;
  marker.SetPosition(GlobalNoteIndex(0, 1, 0, -1), sheet);
  const float noteX = sheet.GetNote(0, 1, 0).transform().position().x;
  EXPECT_NEAR(marker.transform().position().x, noteX + 30, 1e-3f);
  // With the second part hidden, staff objects 0 and 2 are the top and bottom of the system, and
  // child 0 is the background of its first line, where bar 1 stands.
  const float top = sheet.StaffObjects()[0]->StaffBackgroundsParent->GetChild(0).position().y;
  const float bottom = sheet.StaffObjects()[2]->StaffBackgroundsParent->GetChild(0).position().y;
  EXPECT_NEAR(marker.transform().position().y, (top + bottom) / 2, 1e-3f);
  sheet.transform().set_localScale({2, 2, 1});
  marker.SetPosition(GlobalNoteIndex(0, 1, 0, -1), sheet);
  // The distance of 30 is in sheet units, so a sheet scaled by 2 puts the marker 60 away in the
  // world. The note's position is read again because scaling moved the note as well.
  EXPECT_NEAR(marker.transform().position().x, sheet.GetNote(0, 1, 0).transform().position().x + 60, 1e-3f);
}

TEST(Highlights, OutlineSpritesAreRingsWhoseCentreStaysClearWhenSliced) {
  for (bool rounded : {true, false}) {
    const auto sprite = SheetShapes::Outline(rounded);
    const engine::Texture2D& texture = *sprite->texture();
    const int w = texture.width(), h = texture.height();
    EXPECT_EQ(texture.GetPixel(w / 2, h / 2).a, 0) << rounded;
    // The edges are sampled at their middles, since the corners of the rounded shape may be clear.
    // Slicing stretches the middle of the sprite, so a clear centre stays clear at any size.
    EXPECT_EQ(texture.GetPixel(w / 2, 0).a, 255) << rounded;
    EXPECT_EQ(texture.GetPixel(0, h / 2).a, 255) << rounded;
  }
}

TEST(Highlights, OutlinesAndCopiesShowOnlyWhatTheyAreSetUpFor) {
  sheet_test::SheetTestScene scene;
  // The tied F sharps give the first note both a tie and an accidental, and the highlights below
  // need one of each.
  M measure{{sheet_test::Tied(N(2, "F#4"), true, false), sheet_test::Tied(N(2, "F#4"), false, true)}};
  scene.Draw(sheet_test::MakeScore({{"Flute", {{measure}}}}));
  SoftHighlightObject& outline = *ScorePrefabs::Instantiate(ScorePrefabs::SoftHighlight())->GetComponent<SoftHighlightObject>();
  NoteObject& note = scene.sheet->GetNote(0, 0, 0);
  note.Ties[0]->SetUpSoftHighlight(outline, scene.sheet->SheetConfig);
  EXPECT_EQ(outline.SpriteRenderer->sprite(), outline.Tie);
  EXPECT_EQ(outline.SpriteRenderer->drawMode(), engine::SpriteDrawMode::Simple);
  // The same outline now goes from a tie to a note, so its sprite, draw mode and size must all be
  // replaced. Its height is the collider's height times 16: a collider 2 high gives an outline of
  // 32.
  note.SetUpSoftHighlight(outline, scene.sheet->SheetConfig);
  EXPECT_EQ(outline.SpriteRenderer->sprite(), outline.StraightOutline);
  EXPECT_NEAR(outline.SpriteRenderer->size().y, note.ColliderObj->size().y * 16, 1e-3f);
  GeneralHighlightObject& copy = *ScorePrefabs::Instantiate(ScorePrefabs::GeneralHighlight())->GetComponent<GeneralHighlightObject>();
  copy.SetupHighlightNoteBody(note);
  EXPECT_TRUE(copy.bodyRenderer()->enabled());
  EXPECT_EQ(copy.bodyRenderer()->sprite(), note.bodyRenderer->sprite());
  copy.SetupHighlightDecorator(note.Alter->gameObject());
  // The copy showed the note's body a moment ago. Setting it up for the accidental must switch
  // that renderer off, or both shapes would be highlighted together.
  EXPECT_FALSE(copy.bodyRenderer()->enabled());
  EXPECT_TRUE(copy.decoratorRenderer()->enabled());
  EXPECT_EQ(copy.decoratorRenderer()->sprite(), note.Alter->spriteRenderer->sprite());
}
