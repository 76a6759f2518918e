/*
 * Checks that sprite sets are loaded once and broken manifests are reported, that the skinner
 * picks the right slot for each kind of symbol, and that drawn notes get the expected stems,
 * colliders, chord order and faces. Sprites are compared by name through SlotOf, not by pixels.
 * Some tests hand bare renderers to the skinner, others draw a small score in a SheetTestScene and
 * fetch its notes by staff, measure and position. The current sprite set is static and outlives a
 * single test, so tests that need a known starting point unload or load it first.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "score/NoteUtils.h"
#include "sheet/BeamObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/NoteObjectAnimatedBody.h"
#include "sheet/PrimaryStateController.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/SheetSkinner.h"
#include "sheet/SheetSprites.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;
using sheet_test::C;
using sheet_test::M;
using sheet_test::N;
using sheet_test::R;

namespace {
// A missing renderer and a renderer without a sprite both give "none", so a failed lookup shows up
// as a mismatch in the test's output instead of a crash.
std::string SlotOf(const engine::SpriteRenderer* r) { return r != nullptr && r->sprite() ? r->sprite()->name() : "none"; }
}  // namespace

TEST(SheetSprites, SetsLoadOncePerSkinAndTheCurrentOneFollowsLoad) {
  // Sets left by earlier tests would hide reads. The read counter keeps running, so only its
  // growth from here on is compared.
  SheetSprites::Unload();
  const int reads = SheetSprites::ManifestReads();
  SheetSprites::Load(SheetSkinType::Large);
  ASSERT_NE(SheetSprites::Instance, nullptr);
  EXPECT_EQ(SheetSprites::LoadedSkinType(), SheetSkinType::Large);
  SheetSprites* large = SheetSprites::Instance;
  SheetSprites::Load(SheetSkinType::Large);
  SheetSprites::Load(SheetSkinType::Small);
  SheetSprites::Load(SheetSkinType::Large);
  // Coming back to a skin gives the same object, so a pointer to a set stays good while other
  // skins are loaded.
  EXPECT_EQ(SheetSprites::Instance, large);
  // Four loads of two different skins may read two manifests at most.
  EXPECT_LE(SheetSprites::ManifestReads() - reads, 2);
  for (const std::string& name : SheetSprites::SlotNames()) {
    // Two separate checks: the name must be known to the set, and the slot behind it must hold a
    // sprite.
    ASSERT_NE(large->Slot(name), nullptr) << name;
    EXPECT_TRUE(*large->Slot(name)) << name;
  }
  // The small set must still be kept although Large is current again; at() would throw if it had
  // been dropped.
  EXPECT_GT(large->PixelsPerSpace, SheetSprites::sheetSpritesInstances.at(SheetSkinType::Small)->PixelsPerSpace);
}

TEST(SheetSprites, ManifestErrorsNameTheField) {
  // Turns the outcome into text, so a manifest that is wrongly accepted shows up as "no error" in
  // the comparison.
  auto message = [](const std::string& text) {
    try {
      (void)SheetSprites::FromManifest(text, "Sheet/Test");
    } catch (const SheetSpritesException& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message("[]"), "Sheet/Test: not a JSON object");
  // The scale is checked before the slots: Slots is empty here too, yet the message is about the
  // 1, which is below 4.
  EXPECT_EQ(message(R"({"PixelsPerSpace": 1, "Slots": {}})"), "Sheet/Test: PixelsPerSpace must be a number from 4 to 512");
  // With 20 the scale is in range, so the check gets as far as the missing slots and reports Beam.
  EXPECT_EQ(message(R"({"PixelsPerSpace": 20, "Slots": {}})"), "Sheet/Test: Slots.Beam must name a glyph or a shape");
  // Starting from a real manifest leaves the changed glyph as the one new fault. Should the Sharp
  // entry be written differently there, find gives npos and replace throws.
  std::string text = *engine::Resources::LoadText("Sheet/Sheet Sprites Medium");
  const std::string sharp = "\"Sharp\": \"glyph accidentalSharp\"";
  text.replace(text.find(sharp), sharp.size(), "\"Sharp\": \"glyph noSuchGlyph\"");
  EXPECT_EQ(message(text), "Sheet/Test: Slots.Sharp: unknown glyph noSuchGlyph");
}

TEST(SheetSkinner, NotesRestsClefsAndTupletsTakeTheirSlots) {
  sheet_test::SheetTestScene scene;
  SheetSprites::Load(SheetSkinType::Medium);
  auto* go = engine::GameObject::Create("Renderers");
  std::vector<engine::SpriteRenderer*> r;
  // The four renderers serve as body, eyes, tail and flag for notes, and are used again below for
  // rests, clefs and tuplets.
  for (int i = 0; i < 4; ++i) r.push_back(engine::GameObject::Create("r", &go->transform())->AddComponent<engine::SpriteRenderer>());
  SheetSkinner skinner;
  struct NoteCase {
    float length;
    const char *body, *eyes, *tail, *flag;
  };
  // Lengths count in quarter notes, so 4 is a whole note and 0.0625 a sixty-fourth. A part that a
  // note lacks must get the slot "Invisible", not be left without a sprite.
  const NoteCase notes[] = {{4, "BodyLong", "Invisible", "Invisible", "Invisible"}, {2, "BodyLong", "Invisible", "Tail", "TailTopQuarter"},
                            {1, "Body", "BodyEyes", "Tail", "TailTopQuarter"},       {0.5f, "Body", "BodyEyes", "Tail", "TailTopEighth"},
                            {0.25f, "Body", "BodyEyes", "Tail", "TailTopSixteenth"}, {0.125f, "Body", "BodyEyes", "Tail", "TailTopThirtySecond"},
                            {0.0625f, "Body", "BodyEyes", "Tail", "TailTopSixtyFourth"}};
  for (const NoteCase& c : notes) {
    // Without this, a renderer that LoadNote failed to set would pass on the sprite of the case
    // before; "Tail" is expected in six of the seven rows.
    for (auto* each : r) each->set_sprite(nullptr);
    skinner.LoadNote(*N(c.length, "C5"), r[0], r[1], r[2], r[3], false);
    EXPECT_EQ(SlotOf(r[0]), c.body) << c.length;
    EXPECT_EQ(SlotOf(r[1]), c.eyes) << c.length;
    EXPECT_EQ(SlotOf(r[2]), c.tail) << c.length;
    EXPECT_EQ(SlotOf(r[3]), c.flag) << c.length;
  }
  // The last argument chooses between one fixed rhythmic colour and the colour of the tone. Tones
  // count from C = 0, so E is 2.
  skinner.LoadNote(*N(1, "E5"), r[0], r[1], r[2], r[3], true);
  EXPECT_EQ(r[0]->color(), SheetSkinner::RhythmicNoteColor);
  skinner.LoadNote(*N(1, "E5"), r[0], r[1], r[2], r[3], false);
  EXPECT_EQ(r[0]->color(), NoteUtils::ToneToColor(2));
  const std::pair<LengthType, const char*> rests[] = {{LengthType::Quarter, "RestQuarter"}, {LengthType::Half, "RestHalf"},
                                                      {LengthType::Whole, "RestWhole"}, {LengthType::Eighth, "RestQuaverBottom"}};
  // The upper part of an eighth rest goes to renderers of its own. They get their sprite for the
  // other lengths as well, as the loop checks.
  std::vector<engine::SpriteRenderer*> tops{r[1]};
  for (auto [type, slot] : rests) {
    skinner.LoadRest(r[0], &tops, type);
    EXPECT_EQ(SlotOf(r[0]), slot);
    EXPECT_EQ(SlotOf(r[1]), "RestQuaverTop");
  }
  testing_support::LogCapture log;
  // An unsupported length is logged and the expected slot is the one from the last row above, so
  // Eighth has to stay last in that table. A null list of tops is accepted.
  skinner.LoadRest(r[0], nullptr, LengthType::Breve);
  EXPECT_TRUE(log.Contains("Tried to load rest of unsupported LengthType Breve."));
  EXPECT_EQ(SlotOf(r[0]), "RestQuaverBottom");
  // Clefs that share a sign share a slot, whichever line they sit on.
  const std::pair<ClefType, const char*> clefs[] = {{ClefType::FrenchViolin, "TrebleClef"}, {ClefType::SubBass, "BassClef"},
                                                    {ClefType::MezzoSoprano, "AltoClef"}};
  for (auto [type, slot] : clefs) {
    skinner.LoadClef(r[2], type);
    EXPECT_EQ(SlotOf(r[2]), slot);
  }
  // None has no sign to load, so the alto clef of the last row is expected to remain. The tuplet
  // of 10 below likewise leaves the 5 in place.
  skinner.LoadClef(r[2], ClefType::None);
  EXPECT_EQ(SlotOf(r[2]), "AltoClef");
  skinner.LoadTuplet(r[3], 5);
  EXPECT_EQ(SlotOf(r[3]), "Number5");
  skinner.LoadTuplet(r[3], 10);
  EXPECT_EQ(SlotOf(r[3]), "Number5");
  skinner.LoadCursor(r[3]);
  EXPECT_EQ(r[3]->color(), SheetSkinner::CursorColor);
}

// After a redraw every drawn renderer carries the slot of its kind.
TEST(SheetSkinner, DrawnElementsCarryTheirSlots) {
  sheet_test::SheetTestScene scene;
  // The lengths add up to four quarters. Two flats in the key lower B and E, so B4 needs a natural
  // sign and F#4 a sharp; 1.5 makes the first note dotted, and -1 gives the clef its octave sign.
  M measure{{N(1.5f, "F#4"), N(0.5f, "B4"), N(0.25f, "C5"), N(0.25f, "D5"), R(0.5f), R(1)}, Clef(ClefType::Bass, -1), -2};
  scene.Draw(sheet_test::MakeScore({{"Flute", {{measure}}}}));
  ScoreObject& sheet = *scene.sheet;
  NoteObject& dotted = sheet.GetNote(0, 0, 0);
  EXPECT_EQ(SlotOf(dotted.bodyRenderer), "Body");
  EXPECT_EQ(SlotOf(dotted.Dot->spriteRenderer), "Dot");
  EXPECT_EQ(SlotOf(dotted.Alter->spriteRenderer), "Sharp");
  EXPECT_EQ(SlotOf(sheet.GetNote(0, 0, 1).Alter->spriteRenderer), "Natural");
  EXPECT_EQ(SlotOf(sheet.GetNote(0, 0, 2).Beams[0]->BodyTransform->GetComponent<engine::SpriteRenderer>()), "Beam");
  EXPECT_EQ(SlotOf(sheet.GetNote(0, 0, 2).Beams[0]->LeftTransform->GetComponent<engine::SpriteRenderer>()), "BeamLeft");
  EXPECT_EQ(SlotOf(sheet.GetNote(0, 0, 4).bodyRenderer), "RestQuaverBottom");
  EXPECT_EQ(SlotOf(sheet.GetNote(0, 0, 4).RestQuaverTopRenderers[0].get()), "RestQuaverTop");
  EXPECT_EQ(SlotOf(sheet.GetNote(0, 0, 5).bodyRenderer), "RestQuarter");
  MeasureObject& m = sheet.GetMeasure(0, 0);
  EXPECT_EQ(SlotOf(m.Clef->Clef), "BassClef");
  EXPECT_EQ(SlotOf(m.Clef->OctaveChange), "OctaveChange");
  EXPECT_EQ(SlotOf(m.KeySignature->Accidentals[0]->GetComponent<engine::SpriteRenderer>()), "Flat");
}

TEST(NoteObjects, StemScalesDirectionsAndColliders) {
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Flute", {{M{{N(1, "C5"), N(1, "E4"), N(2, "G4")}}, M{{N(4, "G4")}}}}}}));
  NoteObject& up = scene.sheet->GetNote(0, 0, 1);
  EXPECT_FLOAT_EQ(up.TailTransform->localScale().y, 4);
  // Half the stem's length: the stem is placed by its middle, so it runs from 0 at the head up to
  // 4.
  EXPECT_FLOAT_EQ(up.TailTransform->localPosition().y, 2);
  EXPECT_FLOAT_EQ(up.TailTransform->localPosition().x, 0.38f);
  // The note collider covers head and stem: (4, 2.66 + 4) offset half the stem up.
  EXPECT_NEAR(up.ColliderObj->size().y, 2.66f + 4, 1e-4f);
  // A height of 6.66 around 1.33 covers -2 to 4.66; with the stem down the same box is mirrored.
  EXPECT_NEAR(up.ColliderObj->offset().y, 1.33f, 1e-4f);
  NoteObject& down = scene.sheet->GetNote(0, 0, 0);
  EXPECT_TRUE(down.IsInverted);
  EXPECT_FLOAT_EQ(down.TailTransform->localPosition().x, -1.22f);
  // The negative scale turns the stem downwards while its length stays 4.
  EXPECT_FLOAT_EQ(down.TailTransform->localScale().y, -4);
  EXPECT_NEAR(down.ColliderObj->offset().y, -1.33f, 1e-4f);
  EXPECT_TRUE(down.bodyRenderer->flipX());
  // The result tells whether anything changed: the note is already inverted, so false; turning it
  // back gives true, and repeating that gives false again.
  EXPECT_FALSE(down.SetInverted(true));
  EXPECT_TRUE(down.SetInverted(false));
  EXPECT_FALSE(down.SetInverted(false));
  EXPECT_FLOAT_EQ(down.TailTransform->localScale().y, 4);
  EXPECT_FLOAT_EQ(down.TailTransform->localPosition().x, 0.38f);
  // A whole note: the square hit area.
  NoteObject& whole = scene.sheet->GetNote(0, 1, 0);
  EXPECT_EQ(whole.ColliderObj->size(), engine::Vector2(4, 4));
  EXPECT_EQ(whole.ColliderObj->offset(), engine::Vector2(0, 0));
  // Heads turn by the tilt while faces are off; upright with faces.
  scene.sheet->SetEnabledNoteFaces(false);
  // The switch reaches notes that are already drawn, without another Draw.
  EXPECT_NEAR(up.BodyTransform->rotation().eulerAngles().z, 20, 1e-3f);
  scene.sheet->SetEnabledNoteFaces(true);
  EXPECT_NEAR(up.BodyTransform->rotation().eulerAngles().z, 0, 1e-3f);
}

TEST(NoteObjects, ChordsSortTheirNotesAndMoveBeamsToTheStemsBase) {
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Flute", {{M{{C(0.5f, {"E4", "C4"}), N(0.5f, "D4"), N(3, "C5")}}}}}}));
  NoteObject& chord = scene.sheet->GetNote(0, 0, 0);
  ASSERT_FALSE(chord.IsInverted);
  // With the stem up, the member in the last place carries the beams. The plain pointer identifies
  // this object after the list has been reordered.
  NoteObject* base = chord.ChordNoteObjects[1].get();
  ASSERT_EQ(base->Beams.size(), 1u);
  // The model's order changes (C4 raised above E4): the base note changes and the beams follow.
  Note& model = *chord.Note;
  // Only the model is swapped here; the note objects keep their places until SortChord brings them
  // in line.
  std::swap(model.ChordNotes[0], model.ChordNotes[1]);
  chord.SortChord();
  EXPECT_EQ(chord.ChordNoteObjects[0].get(), base);
  EXPECT_TRUE(base->Beams.empty());
  EXPECT_EQ(chord.ChordNoteObjects[1]->Beams.size(), 1u);
  // The beam must also hang under its new owner, or it would still move with the old one.
  EXPECT_EQ(&chord.ChordNoteObjects[1]->Beams[0]->transform().parent()->gameObject(), &chord.ChordNoteObjects[1]->gameObject());
  // Brings back the first order although the model stays swapped, and the beams move back with it.
  chord.SortChordAccordingToNoteIndexes();
  EXPECT_EQ(chord.ChordNoteObjects[1].get(), base);
  EXPECT_EQ(base->Beams.size(), 1u);
}

// Faces: the static eyes while animations are off, animated faces for short notes only, driven
// through "StateIndex".
TEST(NoteFaces, ShortNotesGetFacesThatPickStatesThroughTheirAnimator) {
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Flute", {{M{{N(1, "C5"), N(1, "D5"), N(2, "E5")}}}}}}));
  NoteObject& quarter = scene.sheet->GetNote(0, 0, 0);
  NoteObject& half = scene.sheet->GetNote(0, 0, 2);
  EXPECT_TRUE(quarter.eyesRenderer->enabled());
  EXPECT_FALSE(half.eyesRenderer->enabled());
  quarter.SetNoteFace(true, true, false, true);
  half.SetNoteFace(true, true, false, true);
  ASSERT_TRUE(quarter.AnimatedBody);
  EXPECT_FALSE(half.AnimatedBody);
  // The animated face has eyes of its own, so the static ones must be hidden.
  EXPECT_FALSE(quarter.eyesRenderer->enabled());
  NoteObjectAnimatedBody& face = *quarter.AnimatedBody;
  EXPECT_EQ(face.eyeBody->color(), NoteUtils::ToneToColor(0));
  engine::Animator& animator = *face.animator;
  animator.Step(0.01f);
  const int variant = animator.GetInteger("StateIndex");
  EXPECT_GE(variant, 10);  // the first variant was picked on entry and left idle (10)
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().name.starts_with("Variant"));
  face.ChangeAnimatorState();
  // Another short step lets the animator act on the new StateIndex before its state is read.
  animator.Step(0.01f);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Playing");
  EXPECT_LT(animator.GetInteger("StateIndex"), 9);
  // Faces go back to their pool when switched off.
  quarter.SetNoteFace(false, false, false, false);
  EXPECT_FALSE(quarter.AnimatedBody);
  EXPECT_TRUE(quarter.bodyRenderer->enabled());
  // The values are random, so one draw proves little. If a tenth, equally likely value slipped in,
  // 200 draws would miss it less than once in a billion runs. The animator can still be used here
  // because its face went back to the pool and was not destroyed.
  for (int i = 0; i < 200; ++i) {
    PrimaryStateController::SetRandomStateValue(animator);
    ASSERT_GE(animator.GetInteger("StateIndex"), 0);
    ASSERT_LE(animator.GetInteger("StateIndex"), 8);
  }
}
