/*
 * Pairs the tie and slur marks along each staff and draws every pair as an arc of pooled pieces,
 * one for each staff line it touches. A full pass gives back the old arcs, walks the measures in
 * order and records which starts were open before each measure. A partial pass resumes from such a
 * record and stops once the open starts match the old ones again; if the records do not fit, it
 * runs the full pass. Both share the measure step and end by hiding unused pieces. The start note
 * holds the pieces of its arcs.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics2d/Collider2D.h"
#include "score/NoteUtils.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DecoratorObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/StaffObject.h"

// Ties and slurs: drawn again after every layout pass from the notes' flags.
namespace melodeck {

namespace {
// White is the fallback: the step colour needs note colours on, the rhythmic sheet off and a
// starter with a pitch.
engine::Color TieColor(const NoteObject& starter) {
  const ScoreSettings& s = *ScoreSettings::Active;
  if (s.UseNoteColors() && !s.UseRhythmicSheet() && starter.Note && starter.Note->Pitch) {
    return NoteUtils::ToneToColor(starter.Note->Pitch->Step);
  }
  return engine::Color::white();
}

// Writes only on a change, so a collider already in the wanted state gets no set_enabled call.
void SetColliderEnabled(DecoratorObject& piece, bool enabled) {
  if (piece.collider != nullptr && piece.collider->enabled() != enabled) piece.collider->set_enabled(enabled);
}
}  // namespace

// Needs no earlier state and refills what the partial pass relies on: tieStates_, the holder list
// and its exact count. The notes must be placed before this runs, since arcs are measured from
// their current positions.
void ScoreObject::ProcessAllTiesAndSlurs() {
  // Given back in the reverse of the order they were taken, so that the pieces come back to the
  // notes that had them (the pools hand out the most recently returned first) and mostly stay
  // where they are. Notes drawn anew since gave theirs back already.
  for (auto holder = tieAndSlurHolders_.rbegin(); holder != tieAndSlurHolders_.rend(); ++holder) {
    if (NoteObject* note = holder->get()) note->DestroyTiesAndSlurs();
  }
  tieAndSlurHolders_.clear();
  const auto& staves = StaffObjects();
  tieStates_.assign(staves.size(), {});
  for (size_t s = 0; s < staves.size(); ++s) {
    // Starts pair only with ends on their own staff: a dangling start is dropped here.
    tieStarters_.clear();
    NoteObject* openSlur = nullptr;
    auto& states = tieStates_[s];
    const auto& measures = staves[s]->MeasureObjects;
    // One state more than there are measures: states[k] is what was open before measure k, and the
    // last is what stayed open at the end. Three measures give states 0 to 3.
    states.resize(measures.size() + 1);
    for (size_t k = 0; k < measures.size(); ++k) {
      states[k].starters = tieStarters_;
      states[k].openSlur = openSlur;
      // Notes without a tie or slur mark leave the open starts as they are.
      if (!measures[k]->NotesWithTiesOrSlurs().empty()) ProcessMeasureTiesAndSlurs(*measures[k], openSlur);
    }
    states.back().starters = tieStarters_;
    states.back().openSlur = openSlur;
  }
  holdersWhenExact_ = tieAndSlurHolders_.size();
  tieStarters_.clear();
  ScorePools::DisableUnusedTieAndSlurObjects();
}

namespace {

// Pieces A, B, C go back as C, B, A, so the next take hands out A again. The vector is emptied as
// well, so a second call gives nothing back twice.
template <class Pool>
void GiveBack(std::vector<engine::Ref<DecoratorObject>>& pieces, Pool& pool) {
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) ScorePools::Give(pool, *piece);
  pieces.clear();
}

bool Contains(const std::vector<NoteObject*>& notes, const NoteObject* note) {
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}

}  // namespace

// Tells whether the starts recorded before measure k can still be used: each must be alive, still
// carry its start mark and lie in a measure before k. For k = 4, a tie start that now sits in
// measure 4 makes this false. With nothing open the state holds.
bool ScoreObject::TieStateHolds(size_t s, size_t k) const {
  const TieState& state = tieStates_[s][k];
  const int measure = static_cast<int>(k);
  auto starts = [measure](const NoteObject* n, bool tie) {
    return n != nullptr && n->alive() && n->Note && (tie ? n->Note->IsStartOfTie : n->Note->IsStartOfSlur) &&
           n->NoteIndex.MeasureIndex < measure;
  };
  if (state.openSlur != nullptr && !starts(state.openSlur, false)) return false;
  return std::all_of(state.starters.begin(), state.starters.end(), [&](const NoteObject* n) { return starts(n, true); });
}

// Draws the arcs again from measure `from` on. keptFrom is where the unchanged tail of measures
// begins now, oldKeptFrom where it began in the last pass. Replacing measure 4 by three measures
// gives from 4, oldKeptFrom 5, keptFrom 7 and a shift of 2.
void ScoreObject::ProcessTiesAndSlursFrom(int from, int keptFrom, int oldKeptFrom, KeptLines kept) {
  const auto& staves = StaffObjects();
  const int shift = keptFrom - oldKeptFrom;
  bool holds = tieStates_.size() == staves.size() && from >= 0 && from <= std::min(keptFrom, oldKeptFrom);
  for (size_t s = 0; holds && s < staves.size(); ++s) {
    // With a kept tail, the old state count plus the shift must be the new measure count plus one:
    // 10 measures had 11 states, so after a shift of 2 the staff must have 12 measures.
    const int n = static_cast<int>(staves[s]->MeasureObjects.size());
    // The states of the kept measures move with them.
    if (keptFrom < n && static_cast<int>(tieStates_[s].size()) + shift != n + 1) holds = false;
    // The bounds are tested before TieStateHolds, which indexes the states without a check of its
    // own.
    holds = holds && from < static_cast<int>(tieStates_[s].size()) && from <= n && TieStateHolds(s, static_cast<size_t>(from));
  }
  if (!holds) {
    ProcessAllTiesAndSlurs();
    return;
  }
  // Collects the starters whose arcs this pass drew, so that the stale arcs can be told from the
  // new ones. Ties and slurs are listed apart because a note can keep one and lose the other.
  Renewed renewed;
  auto giveBackStale = [&](NoteObject& note, bool ties, bool slurs) {
    if (ties && !note.Ties.empty() && !Contains(renewed.ties, &note)) {
      GiveBack(note.Ties, ScorePools::Ties);
    }
    if (slurs && !note.Slurs.empty() && !Contains(renewed.slurs, &note)) {
      GiveBack(note.Slurs, ScorePools::Slurs);
    }
  };
  for (size_t s = 0; s < staves.size(); ++s) {
    const auto& measures = staves[s]->MeasureObjects;
    const size_t n = measures.size();
    auto& states = tieStates_[s];
    const size_t first = static_cast<size_t>(from);
    tieStarters_ = states[first].starters;
    NoteObject* openSlur = states[first].openSlur;
    // A copy, because the vector may move its elements just below, and these starts are needed
    // again after the walk.
    const TieState initial = states[first];
    // Lines the old states up with the moved tail. With from 4, oldKeptFrom 5 and keptFrom 7, two
    // empty states go in at index 5 and the old state 5 lands at 7.
    if (keptFrom < static_cast<int>(n) && shift > 0) states.insert(states.begin() + from + 1, static_cast<size_t>(shift), TieState{});
    // The other way round, with from 4, oldKeptFrom 7 and keptFrom 5, states 5 and 6 are erased
    // and the old state 7 lands at 5.
    if (keptFrom < static_cast<int>(n) && shift < 0) states.erase(states.begin() + from + 1, states.begin() + from + 1 - shift);
    states.resize(std::max(states.size(), n + 1));
    // Once the open ties and slur are those the last pass had before a measure that stands where
    // it stood, and held by notes before the redrawn ones, the rest pairs as it paired.
    auto settled = [&](size_t k) {
      if (static_cast<int>(k) < keptFrom) return false;
      // Arcs into lines that moved are drawn again.
      if (kept == KeptLines::Moved && (openSlur != nullptr || !tieStarters_.empty())) return false;
      const TieState& before = states[k];
      if (before.openSlur != openSlur || before.starters != tieStarters_) return false;
      // Equal pointers do not prove an equal note: a redrawn note can get a pooled object that was
      // used before. A start at or after `from` therefore keeps the walk going.
      if (openSlur != nullptr && openSlur->NoteIndex.MeasureIndex >= from) return false;
      return std::all_of(tieStarters_.begin(), tieStarters_.end(), [&](const NoteObject* t) { return t->NoteIndex.MeasureIndex < from; });
    };
    size_t k = first;
    for (; k < n && !settled(k); ++k) {
      states[k].starters = tieStarters_;
      states[k].openSlur = openSlur;
      if (!measures[k]->NotesWithTiesOrSlurs().empty()) ProcessMeasureTiesAndSlurs(*measures[k], openSlur, &renewed);
    }
    // When the walk ran to the end, states left from a longer staff are cut off and the closing
    // state is written. After an earlier stop the entries from k on stay as they are.
    if (k == n) {
      states.resize(n + 1);
      states[n].starters = tieStarters_;
      states[n].openSlur = openSlur;
    }
    // Arcs of the notes gone over that no start or end claimed again are stale; so are those of
    // the starts left open before `from`, unless they are open still where the pass stopped.
    for (size_t j = first; j < k; ++j) {
      for (auto& note : measures[j]->NoteObjects) {
        for (int i = 0; i < note->GetNoteObjectCount(); ++i) giveBackStale(*note->GetNoteObject(i), true, true);
      }
    }
    const bool atEnd = k == n;
    // A start still open where the walk stopped early pairs in the kept tail as before and keeps
    // its arc. At the end of the staff nothing is left to close it, so an old arc goes back.
    for (NoteObject* starter : initial.starters) {
      if (atEnd || !Contains(tieStarters_, starter)) giveBackStale(*starter, true, false);
    }
    if (initial.openSlur != nullptr && (atEnd || openSlur != initial.openSlur)) giveBackStale(*initial.openSlur, false, true);
  }
  tieStarters_.clear();
  // Notes that gave their arcs back stay listed (a second give-back does nothing) until the list
  // has doubled since it was last made exact.
  if (tieAndSlurHolders_.size() > 2 * holdersWhenExact_ + 64) {
    std::erase_if(tieAndSlurHolders_, [](const engine::Ref<NoteObject>& h) {
      const NoteObject* note = h.get();
      return note == nullptr || (note->Ties.empty() && note->Slurs.empty());
    });
    holdersWhenExact_ = tieAndSlurHolders_.size();
  }
  // Comes after the last staff, so what it hides are pieces that no staff took again.
  ScorePools::DisableUnusedTieAndSlurObjects();
}

// Drops at most one open start for each pitched chord member, the latest one with an equal pitch.
void ScoreObject::RemoveChordsPitchesFromTieStarters(NoteObject& noteObj, std::vector<NoteObject*>& tieStarters) {
  for (auto& member : noteObj.ChordNoteObjects) {
    if (!member->Note || !member->Note->Pitch) continue;
    for (auto it = tieStarters.rbegin(); it != tieStarters.rend(); ++it) {
      if ((*it)->Note && (*it)->Note->Pitch && *(*it)->Note->Pitch == *member->Note->Pitch) {
        // std::next(it).base() is the forward iterator to the element `it` stands on; it.base()
        // would name the one after it. The loop ends here because the erase invalidates `it`.
        tieStarters.erase(std::next(it).base());
        break;
      }
    }
  }
}

// Leaves tieStarters_ and openSlur as the next measure must find them, so the measures of a staff
// have to come in order. `renewed` is null in the full pass.
void ScoreObject::ProcessMeasureTiesAndSlurs(MeasureObject& measure, NoteObject*& openSlur, Renewed* renewed) {
  const bool rhythmic = ScoreSettings::Active->UseRhythmicSheet();
  const int s = measure.StaffIndexInScore;
  const Staff& model = *Score->AllStaves.at(static_cast<size_t>(s));
  for (const int j : measure.NotesWithTiesOrSlurs()) {
    NoteObject& note = *measure.NoteObjects.at(static_cast<size_t>(j));
    const int n = note.GetNoteObjectCount();
    for (int i = 0; i < n; ++i) {
      NoteObject* m = note.GetNoteObject(i);
      if (m->Note && m->Note->IsEndOfTie) {
        bool scan = true;
        // A chord on the rhythmic sheet gets a single tie: jumping to the last member makes this
        // the final turn of the member loop, and the start mark below is read from that member
        // too.
        if (rhythmic && note.IsChord()) {
          i = n - 1;
          m = note.GetNoteObject(i);
          scan = m->Note && m->Note->IsEndOfTie;
        }
        // Searches from the latest start back, so with C4 open from measures 1 and 2, an end on C4
        // pairs with measure 2. Starts of the same base note are passed over, because earlier
        // members of this chord may have put theirs in the list already.
        for (int k = static_cast<int>(tieStarters_.size()) - 1; scan && k >= 0; --k) {
          NoteObject* starter = tieStarters_[static_cast<size_t>(k)];
          const bool candidate = starter->Note && starter->Note->Pitch && m->Note->Pitch && *starter->Note->Pitch == *m->Note->Pitch &&
                                 !starter->NoteIndex.IsSameBaseNote(m->NoteIndex);
          if (!candidate) continue;
          bool tie = true;
          if (rhythmic) {
            // A start not directly followed by this note is dropped and the search goes on to an
            // earlier one. Erasing at k shifts only entries already looked at, so counting down
            // stays correct.
            if (!model.AreNotesConsecutiveInOrder(starter->NoteIndex.NoteIndexStruct(), m->NoteIndex.NoteIndexStruct())) {
              tieStarters_.erase(tieStarters_.begin() + k);
              continue;
            }
            // Index -1 stands for the whole chord instead of one member. If both ends are chords
            // and not fully tied, no tie is drawn and the open starts with this chord's pitches
            // are dropped.
            NoteIndex whole = starter->NoteIndex.NoteIndexStruct();
            whole.IndexInChord = -1;
            NoteObject& starterWhole = GetNote(s, whole);
            if (starterWhole.IsChord() && note.IsChord() && !starterWhole.Note->IsChordFullyTiedTo(*note.Note)) {
              RemoveChordsPitchesFromTieStarters(note, tieStarters_);
              break;
            }
          }
          if (tie) {
            // A tie drawn before is given back first, so the same piece comes back to it.
            const bool held = !starter->Ties.empty() || !starter->Slurs.empty();
            GiveBack(starter->Ties, ScorePools::Ties);
            auto pieces = CreateTieOrSlurBetween(s, *starter, *m, ScorePools::Ties, TieColor(*starter));
            for (auto& piece : pieces) piece->NoteObject = starter;
            starter->Ties = std::move(pieces);
            if (!held) tieAndSlurHolders_.emplace_back(starter);
            if (renewed != nullptr) renewed->ties.push_back(starter);
            tieStarters_.erase(tieStarters_.begin() + k);
          }
          break;
        }
      }
      // Starts come after ends, so the middle one of three tied notes first closes the tie on its
      // left and then opens the one on its right.
      if (m->Note && m->Note->IsStartOfTie) tieStarters_.push_back(m);
    }
    // A slur hangs on the whole note or chord, not on single members, and the rhythmic sheet draws
    // none.
    if (rhythmic || !note.Note) continue;
    if (note.Note->IsEndOfSlur) {
      if (openSlur != nullptr) {
        const bool held = !openSlur->Ties.empty() || !openSlur->Slurs.empty();
        GiveBack(openSlur->Slurs, ScorePools::Slurs);
        auto pieces = CreateTieOrSlurBetween(s, *openSlur, note, ScorePools::Slurs);
        for (auto& piece : pieces) piece->NoteObject = openSlur;
        openSlur->Slurs = std::move(pieces);
        if (!held) tieAndSlurHolders_.emplace_back(openSlur);
        if (renewed != nullptr) renewed->slurs.push_back(openSlur);
        openSlur = nullptr;
      } else {
        engine::Debug::LogError("End of slur (" + note.NoteIndex.ToString() + ") but no starter!");
      }
    }
    // One slur can be open at a time: a second start is logged and replaces the first, which then
    // stays unpaired.
    if (note.Note->IsStartOfSlur) {
      if (openSlur != nullptr) engine::Debug::LogError("Slur within a slur at (" + note.NoteIndex.ToString() + ")!");
      openSlur = &note;
    }
  }
}

// Skins a piece only while it has no sprite, but sets the colour each time, because a reused piece
// still has the colour of its last arc.
DecoratorObject* ScoreObject::GetSkinnedTieOrSlur(Functional::ObjectPool<engine::Ref<DecoratorObject>>& pool,
                                                  engine::Color tieOrSlurColor) {
  DecoratorObject* piece = ScorePools::Take(pool);
  if (piece->spriteRenderer != nullptr) {
    if (!piece->spriteRenderer->sprite()) piece->Skin(DynamicValuesConfig.Skinner);
    piece->spriteRenderer->set_color(tieOrSlurColor);
  }
  return piece;
}

// pos is the left end of the piece, or its right end when alignLeft is false: x 5 with an xScale
// of 2 then puts it at 3. Values that already match are not written.
void ScoreObject::PositionTie(DecoratorObject& piece, engine::Transform& parent, engine::Vector3 pos, float xScale, float zRotation,
                              bool isInverted, bool alignLeft) {
  engine::Transform& t = piece.transform();
  const float h = SheetConfig.HeightOfNoteSpots();
  const engine::Vector3 scale = transform().localScale();
  SetColliderEnabled(piece, false);
  if (t.parent() != &parent) t.SetParent(&parent, false);
  // The width is divided by the scales of the note and the sheet, so neither may be 0: 6 wide
  // under scales 0.5 and 2 gives a local x of 6. A negative y flips the arc.
  const engine::Vector3 local{xScale / (parent.localScale().x * scale.x), isInverted ? -8.0f : 8.0f, 1};
  if (!(t.localScale() == local)) t.set_localScale(local);
  const engine::Quaternion rotation = engine::Quaternion::Euler(0, 0, zRotation);
  // Exactly: the quaternions' own == lets a long arc keep a turn off by a unit at its far end.
  const engine::Quaternion r = t.localRotation();
  if (r.x != rotation.x || r.y != rotation.y || r.z != rotation.z || r.w != rotation.w) t.set_localRotation(rotation);
  const float dy = 1.5f * h * scale.y;
  // Set after the parent, because SetParent with false keeps local values and would shift the
  // piece. With h 0.2 and a y scale of 1 the arc sits 0.3 below the note, or 0.3 above when
  // inverted.
  const engine::Vector3 world{alignLeft ? pos.x : pos.x - xScale, isInverted ? pos.y + dy : pos.y - dy, pos.z};
  if (!(t.position() == world)) t.set_position(world);
  SetColliderEnabled(piece, true);
}

// Walks back to the first measure of the line and adds its signs to its left edge, the position
// being its centre. Centre 10, width 8, signs 2, space 1 and scale 1 give 10 + 2 + 0.5 - 4 = 8.5.
float ScoreObject::ContinuedArcStartX(StaffObject& staff, int measureIndex) const {
  size_t k = static_cast<size_t>(measureIndex);
  const int line = staff.MeasureObjects.at(k)->IndexOfMeasureLine;
  while (k > 0 && staff.MeasureObjects[k - 1]->IndexOfMeasureLine == line) --k;
  const MeasureObject& first = *staff.MeasureObjects[k];
  const MeasureSecondaryElementsWidths& w = first.SecondaryElementsWidths;
  const float sx = first.transform().lossyScale().x;
  const float signs = (SheetConfig.RepeatSignsConsumeSpace ? w.StartBarWidth : 0.0f) + w.ClefWidth + w.KeySignatureWidth +
                      w.TimeSignatureWidth;
  // Half the space before the notes keeps the arc clear of a clef drawn past its own room.
  return first.transform().position().x + (signs + SheetConfig.SpaceBeforeNotes / 2 - first.GetActualWidth() / 2) * sx;
}

std::vector<engine::Ref<DecoratorObject>> ScoreObject::CreateTieOrSlurBetween(
    int staffIndexInScore, NoteObject& noteObj1, NoteObject& noteObj2, Functional::ObjectPool<engine::Ref<DecoratorObject>>& pool,
    std::optional<engine::Color> color) {
  NoteObject* end1 = &noteObj1;
  NoteObject* end2 = &noteObj2;
  bool inverted = false;
  auto firstOf = [](NoteObject& n) { return n.ChordNoteObjects.empty() ? &n : n.ChordNoteObjects.front().get(); };
  auto lastOf = [](NoteObject& n) { return n.ChordNoteObjects.empty() ? &n : n.ChordNoteObjects.back().get(); };
  // The first note picks the side unless only the second is a chord. An inverted arc joins the
  // first chord members, any other arc the last ones; a single note stands for itself.
  if (noteObj1.IsChord()) {
    inverted = noteObj1.IsInverted;
    end1 = inverted ? firstOf(noteObj1) : lastOf(noteObj1);
    end2 = inverted ? firstOf(noteObj2) : lastOf(noteObj2);
  } else if (!noteObj2.IsChord()) {
    inverted = noteObj1.IsInverted;
  } else {
    inverted = noteObj2.IsInverted;
    end2 = inverted ? firstOf(noteObj2) : lastOf(noteObj2);
  }
  const engine::Vector3 p1 = end1->transform().position(), p2 = end2->transform().position();
  StaffObject& staff = GetStaff(staffIndexInScore);
  const int line1 = staff.MeasureObjects.at(static_cast<size_t>(noteObj1.NoteIndex.MeasureIndex))->IndexOfMeasureLine;
  const int line2 = staff.MeasureObjects.at(static_cast<size_t>(noteObj2.NoteIndex.MeasureIndex))->IndexOfMeasureLine;
  const engine::Color colour = color.value_or(engine::Color::white());
  std::vector<engine::Ref<DecoratorObject>> pieces;
  if (line1 == line2) {
    DecoratorObject* piece = GetSkinnedTieOrSlur(pool, colour);
    // A difference of (4, 3, 0) gives a piece 5 wide, turned by about 36.9 degrees.
    const engine::Vector3 d = p2 - p1;
    // Both ends at one x draw a flat piece rather than a rotation of NaN.
    const float rotation = d.x != 0 ? std::atan(d.y / d.x) * 57.29578f : 0.0f;
    PositionTie(*piece, end1->transform(), p1, d.magnitude(), rotation, inverted, true);
    pieces.emplace_back(piece);
    return pieces;
  }
  if (line2 < line1) {
    engine::Debug::LogError("Tie or slur from line " + std::to_string(line1) + " back to line " + std::to_string(line2));
    return pieces;
  }
  const engine::Vector3 scale = transform().localScale();
  const float a = scale.x, b = scale.y, w = SheetConfig.SheetWidth;
  pieces.reserve(static_cast<size_t>(line2 - line1 + 1));
  DecoratorObject* first = GetSkinnedTieOrSlur(pool, colour);
  // Runs flat to the right edge of a sheet centred on x 0: with scale 1, width 20 and the note at
  // x 7 that is 3, plus the configured space.
  PositionTie(*first, end1->transform(), p1,
              a * w / 2 - p1.x + a * SheetConfig.SpaceAfterMeasuresWhenTieIsInTwoStaffLinesTopStaff, 0, inverted, true);
  pieces.emplace_back(first);
  // The continuation starts after the clef, signatures and repeat sign of its line's first measure.
  DecoratorObject* second = GetSkinnedTieOrSlur(pool, colour);
  const float start = ContinuedArcStartX(staff, noteObj2.NoteIndex.MeasureIndex);
  // An end note left of the start gives width 0 instead of a negative width, which would mirror
  // the piece.
  PositionTie(*second, end2->transform(), p2, std::max(p2.x - start, 0.0f), 0, inverted, false);
  pieces.emplace_back(second);
  for (int k = 1; k < line2 - line1; ++k) {
    // Each line between takes the height of its own staff line.
    const int line = line1 + k;
    // Worked out from the line spacing, and kept only if the staff has no background object for
    // this line.
    float y = p1.y - static_cast<float>(k) * b * (SheetConfig.StaffHeight + SheetConfig.MultipleStavesYSpaceBetweenStaves);
    if (line < staff.StaffBackgroundsParent->childCount()) y = staff.StaffBackgroundsParent->GetChild(line).position().y;
    DecoratorObject* middle = GetSkinnedTieOrSlur(pool, colour);
    PositionTie(*middle, end1->transform(), {-a * w / 2, y - b * SheetConfig.StaffHeight / 3, 0}, a * w, 0, inverted, true);
    pieces.emplace_back(middle);
  }
  return pieces;
}

// Recolours ties where they are, without pairing them again, and leaves slurs alone. The colour is
// that of the note holding the tie, which is its start.
void ScoreObject::UpdateColorOfAllTies() {
  const bool colours = ScoreSettings::Active->UseNoteColors();
  for (const auto& staff : StaffObjects()) {
    for (auto& measure : staff->MeasureObjects) {
      for (auto& note : measure->NoteObjects) {
        for (int i = 0; i < note->GetNoteObjectCount(); ++i) {
          NoteObject& m = *note->GetNoteObject(i);
          if (m.Ties.empty()) continue;
          const engine::Color colour =
              colours && m.Note && m.Note->Pitch ? NoteUtils::ToneToColor(m.Note->Pitch->Step) : engine::Color::white();
          for (auto& piece : m.Ties) piece->spriteRenderer->set_color(colour);
        }
      }
    }
  }
}

}  // namespace melodeck
