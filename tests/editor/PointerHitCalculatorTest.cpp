/*
 * Checks how the sheet element under the pointer is chosen, at two levels. The ordering and the
 * deletable kinds are tested directly, on box colliders that small helpers build by hand and wrap
 * into raycast hits. The whole query is tested on an editor with the drawn test score, where
 * colliders put in front of or behind each other show which hit ends the walk and how many are
 * looked at. The state passed to the query matters as much as the point: the same point can give a
 * clef in Select and a measure in Delete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "editor/PointerHitCalculator.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "sheet/ClefObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/ScoreObject.h"
#include "support/TestEnvironment.h"

using editor_test::EditorScene;
using melodeck::PointerHitCalculator;
using HitType = melodeck::SheetActionsUtils::PointerHitType;
using State = melodeck::SheetActionsUtils::State;
using engine::Vector2;
using engine::Vector3;

namespace {

// A sheet element of a chosen kind.
class TestElement : public melodeck::ClickableSheetElement {
 public:
  // Written after AddComponent has built the element, so one class can stand for different kinds
  // of sheet element.
  HitType type = HitType::ScoreInformation;
  [[nodiscard]] HitType GetPointerHitType() const override { return type; }
  void SetUpSoftHighlight(melodeck::SoftHighlightObject&, const melodeck::SheetConfig&) override {}
};

// The name is more than a label: the test of the ten-collider limit looks up one of its boxes by
// it.
engine::BoxCollider2D* Box(const char* name, Vector3 position, Vector2 size) {
  auto* object = engine::GameObject::Create(name);
  object->transform().set_position(position);
  auto* box = object->AddComponent<engine::BoxCollider2D>();
  box->set_size(size);
  return box;
}

// Fills in just the collider and the transform. The other fields of the hit keep their defaults,
// so an order found between two such hits comes from the objects and the pointer position passed
// in.
engine::RaycastHit2D HitOf(engine::BoxCollider2D* box) {
  engine::RaycastHit2D hit;
  hit.collider = box;
  hit.transform = &box->transform();
  return hit;
}

// One entry in ChordNotes is enough to make the note count as a chord for the ordering.
melodeck::NoteObject* AddNote(engine::BoxCollider2D* box, bool chord) {
  auto* note = box->gameObject().AddComponent<melodeck::NoteObject>();
  note->Note = std::make_shared<melodeck::Note>();
  if (chord) note->Note->ChordNotes.push_back(std::make_shared<melodeck::Note>());
  return note;
}

}  // namespace

// The order of two overlapping hits under the pointer at the origin: negative puts the first first.
TEST(PointerHitCalculatorTest, HitsAreOrderedByHighlightTagThenChordThenDistance) {
  testing_support::EngineFixture fixture;
  auto* highlightNear = Box("highlight near", {0.1f, 0, 0}, {4, 4});
  highlightNear->gameObject().set_tag(PointerHitCalculator::kMeasureHighlightTag);
  auto* highlightFar = Box("highlight far", {1, 0, 0}, {4, 4});
  highlightFar->gameObject().set_tag(PointerHitCalculator::kMeasureHighlightTag);
  auto* noteFar = Box("note far", {1.5f, 0, 0}, {4, 4});
  AddNote(noteFar, false);
  auto* noteNear = Box("note near", {0.5f, 0, 0}, {4, 4});
  AddNote(noteNear, false);
  auto* chordNear = Box("chord near", {0.2f, 0, 0}, {4, 4});
  AddNote(chordNear, true);
  // Placed at -0.5 against the near note's 0.5, so both are 0.5 from the origin. It has neither a
  // note nor the highlight tag, which leaves distance as the sole criterion between the two.
  auto* plainSame = Box("plain, as far as the near note", {-0.5f, 0, 0}, {4, 4});
  struct Case {
    const char* name;
    engine::BoxCollider2D* a;
    engine::BoxCollider2D* b;
    int sign;
  };
  // Several cases set a nearer hit against a farther one to show that distance is the last
  // criterion. The chord at 0.2 still goes after the plain note at 1.5, and the highlight at 0.1
  // does too; between the notes at 1.5 and 0.5 neither rule applies and the nearer one comes
  // first.
  const std::vector<Case> cases = {
      {"a measure highlight goes after a far note", highlightNear, noteFar, 1},
      {"a far note comes before a measure highlight", noteFar, highlightNear, -1},
      {"two highlights: the nearer first", highlightFar, highlightNear, 1},
      {"a chord goes after a far non-chord", chordNear, noteFar, 1},
      {"a chord goes after a collider without note", chordNear, plainSame, 1},
      {"two non-chords: the nearer first", noteFar, noteNear, 1},
      {"a near plain collider before a far note", noteNear, noteFar, -1},
      {"equal distances give no order", noteNear, plainSame, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int order = PointerHitCalculator::CompareHits(HitOf(c.a), HitOf(c.b), {0, 0});
    // Reduces the result to its sign, since the size of the number is not part of what is checked.
    EXPECT_EQ(order > 0 ? 1 : order < 0 ? -1 : 0, c.sign);
  }
}

// Goes through the kinds by number, so the result depends on their order in the enum: 0 to 7 can
// be deleted, 8 to 15 cannot. The number 16 is outside the range and throws instead of giving
// false.
TEST(PointerHitCalculatorTest, OnlyTheFirstTypesCanBeDeleted) {
  for (int t = 0; t <= 15; ++t) EXPECT_EQ(PointerHitCalculator::CanBeDeleted(static_cast<HitType>(t)), t <= 7) << t;
  EXPECT_THROW((void)PointerHitCalculator::CanBeDeleted(static_cast<HitType>(16)), std::invalid_argument);
}

// The walk over the hits at points of the drawn test score.
TEST(PointerHitCalculatorTest, TheFirstHitThatTheStateCanActOnDecides) {
  EditorScene editor;
  PointerHitCalculator& hits = *editor.parts.pointerHitCalculator;
  melodeck::ScoreObject& sheet = *editor.parts.scoreObject;

  // A note lies over its measure's highlight.
  const Vector3 note = sheet.GetNote(0, 0, 0).ColliderObj->bounds().center;
  auto hit = hits.CalculatePointerHit(State::Select, note);
  EXPECT_TRUE(hit.IsValid);
  EXPECT_EQ(hit.PointerHitType, HitType::SheetNote);
  EXPECT_EQ(hit.NoteObj.get(), &sheet.GetNote(0, 0, 0));
  EXPECT_EQ(hit.MeasureObj.get(), &sheet.GetMeasure(0, 0));
  // This tag is what sends the highlight behind the note in the ordering. Without it the two would
  // be compared by chord and distance.
  EXPECT_TRUE(sheet.GetMeasure(0, 0).Highlight->gameObject().CompareTag(PointerHitCalculator::kMeasureHighlightTag));

  // The violin's last measure holds a chord: a member's head wins over the chord's own box.
  melodeck::NoteObject& chord = sheet.GetNote(1, 7, 0);
  ASSERT_TRUE(chord.IsChord());
  melodeck::NoteObject& member = *chord.ChordNoteObjects.back();
  hit = hits.CalculatePointerHit(State::Select, member.ColliderObj->bounds().center);
  EXPECT_EQ(hit.NoteObj.get(), &member);

  // In Delete a clef is passed over for the measure under it.
  melodeck::ClefObject& clef = *sheet.GetMeasure(0, 0).Clef;
  const Vector3 clefPoint = clef.Collider()->bounds().center;
  // The Select query shows that the clef really is in front at this point, so the measure found
  // next is due to the Delete state and not to the position.
  EXPECT_EQ(hits.CalculatePointerHit(State::Select, clefPoint).PointerHitType, HitType::SheetClef);
  hit = hits.CalculatePointerHit(State::Delete, clefPoint);
  EXPECT_EQ(hit.PointerHitType, HitType::SheetMeasure);
  EXPECT_EQ(hit.MeasureObj.get(), &sheet.GetMeasure(0, 0));

  // Only the bracket of the first ending can be pressed.
  melodeck::RepeatEndingObject* first = sheet.GetMeasure(0, 6).RepeatEndingBracket;
  melodeck::RepeatEndingObject* second = sheet.GetMeasure(0, 7).RepeatEndingBracket;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(hits.CalculatePointerHit(State::Select, first->BoxCollider->bounds().center).PointerHitType, HitType::SheetRepeatEnding);
  // Other elements may lie under the second bracket, so the check rules out the ending kind
  // without fixing what is hit instead.
  EXPECT_NE(hits.CalculatePointerHit(State::Select, second->BoxCollider->bounds().center).PointerHitType, HitType::SheetRepeatEnding);

  // A collider of no sheet element ends the walk, even over a note.
  engine::BoxCollider2D* bare = Box("bare", {note.x, note.y, -5}, {0.01f, 0.01f});
  (void)bare;
  // The call that gave the note at the start of the test now gives a valid hit of kind
  // SheetNothing with a null element. A valid hit therefore does not promise an element to work
  // on.
  hit = hits.CalculatePointerHit(State::Select, note);
  EXPECT_TRUE(hit.IsValid);
  EXPECT_EQ(hit.PointerHitType, HitType::SheetNothing);
  EXPECT_EQ(hit.ClickableSheetElement.get(), nullptr);
}

// The query returns at most ten colliders; an eleventh one is not seen.
TEST(PointerHitCalculatorTest, OnlyTenCollidersAreConsidered) {
  EditorScene editor;
  PointerHitCalculator& hits = *editor.parts.pointerHitCalculator;
  // Far away from the drawn score, so that sheet colliders do not take up any of the ten places
  // and the count below is exact.
  const Vector3 at{-500, -500, 0};
  for (int i = 0; i < 10; ++i) {
    // The depths run from -1.0 to -1.9, all in front of the measure at 5.
    engine::BoxCollider2D* box = Box("title", {at.x, at.y, -1.0f - static_cast<float>(i) * 0.1f}, {1, 1});
    box->gameObject().AddComponent<TestElement>()->type = HitType::ScoreInformation;
  }
  engine::BoxCollider2D* last = Box("measure", {at.x, at.y, 5}, {1, 1});
  last->gameObject().AddComponent<TestElement>()->type = HitType::SheetMeasure;
  // Ten title blocks, each passed over in Delete; the measure behind them is the eleventh.
  EXPECT_EQ(hits.CalculatePointerHit(State::Delete, at).PointerHitType, HitType::SheetNothing);
  // All ten blocks share the name, so it does not matter which one is found. The immediate removal
  // leaves nine blocks plus the measure, ten in all, by the time of the next query.
  engine::Object::DestroyImmediate(&engine::GameObject::Find("title")->transform().gameObject());
  EXPECT_EQ(hits.CalculatePointerHit(State::Delete, at).PointerHitType, HitType::SheetMeasure);
}
