/*
 * Builds the drawn notes of a measure from pooled objects and places them on the staff.
 * InstantiateNotesInMeasure creates heads, rests, accidentals and dots in model order, then beams
 * and tuplets, whose groups it stores on the measure object. PositionNotesInMeasure uses those
 * groups and the same order, so it has to run afterwards; it can be repeated when heights change.
 * ReloadAccidentalsInMeasure replays the accidental rules over the existing figures. On a rhythmic
 * sheet heads share one height and no accidentals are created.
 */
#include "sheet/FiguresInstantiator.h"

#include <set>

#include "engine/render/SpriteRenderer.h"
#include "functional/TransformExtensions.h"
#include "score/KeySignature.h"
#include "score/Staff.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/FiguresBeamer.h"
#include "sheet/FiguresTupletizer.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetConfig.h"

namespace melodeck {

namespace {
// Combines octave and step into one number, 4 and 3 giving 31. The alteration is left out on
// purpose, so a note and its sharpened form share one entry.
int MemoryKey(const Pitch& pitch) { return pitch.Octave * 7 + pitch.Step; }

bool IsRhythmicSheet() { return ScoreSettings::Active->UseRhythmicSheet(); }

void ScaleToNote(engine::Transform& t, const SheetConfig& sheetConfig) {
  if (t.localScale().x != sheetConfig.NoteScale) TransformExtensions::SetLocalScaleXAndKeepAspect2D(t, sheetConfig.NoteScale);
}
}  // namespace

// Adds to the current order instead of replacing it, so the parts keep their order among
// themselves. A second call on the same object raises it again.
void FiguresInstantiator::IncreaseSpriteRenderersDepth(engine::GameObject& object) {
  object.ForEachInHierarchy([](engine::GameObject& go) {
    for (auto* r : go.GetComponents<engine::SpriteRenderer>()) r->set_sortingOrder(r->sortingOrder() + kDraggedDepth);
  });
}

// Starts empty with room for one entry per note. A pitch is entered when it is first met, and a
// new measure needs a new memory because accidentals last for one measure.
FiguresInstantiator::AlterMemory FiguresInstantiator::CreatePreviousAlterForPitchDictionary(const Measure& measure) {
  AlterMemory memory;
  memory.reserve(measure.Notes.size());
  return memory;
}

// Returns the alteration in force before this note and then records the note's own, so it must be
// called once per pitched note, in playing order. In a key with one sharp, the affected step
// played sharp, natural, natural returns 1, 1, 0: no sign, a natural, no sign.
int FiguresInstantiator::CalculateLastAlterForPitch(const Measure& measure, AlterMemory& memory, const Pitch& pitch) {
  const int key = MemoryKey(pitch);
  auto it = memory.find(key);
  if (it == memory.end()) {
    const KeySignature& k = measure.KeySignature;
    int alter = 0;
    // Key signatures hold either sharps or flats, so the sign of Fifths settles the direction for
    // an affected step.
    if (k.AffectsStep(pitch.Step)) alter = k.Fifths > 0 ? 1 : -1;
    it = memory.emplace(key, alter).first;
  }
  const int inForce = it->second;
  it->second = pitch.Alter;
  return inForce;
}

// Only the sign of the number counts, so -2 gives Flat just as -1 does.
DecoratorType FiguresInstantiator::AlterToDecoratorType(int alter) {
  if (alter < 0) return DecoratorType::Flat;
  return alter > 0 ? DecoratorType::Sharp : DecoratorType::Natural;
}

float FiguresInstantiator::CalculateScaleRest(const Note& note) {
  switch (note.Length.Type) {
    case LengthType::Quarter: return 3.6f;
    case LengthType::Half:
    case LengthType::Whole: return 1.85f;
    default: return 4.0f;
  }
}

// Does nothing without a note or body. It must follow InstantiateRestQuaver, as flags added later
// would miss the scale.
void FiguresInstantiator::ScaleRest(NoteObject& restObj) {
  if (!restObj.Note || restObj.BodyTransform == nullptr) return;
  const float s = CalculateScaleRest(*restObj.Note);
  const engine::Vector3 scale{s, s, 1};
  restObj.BodyTransform->set_localScale(scale);
  if (restObj.Note->Length.Type <= LengthType::Eighth) {
    // The flags are siblings of the body under the same holder, so the body's scale does not reach
    // them.
    for (auto& top : restObj.RestQuaverTopRenderers) top->transform().set_localScale(scale);
  }
}

// Puts the body and its flags under a common holder taken from the pool. The caller must have set
// the note and made sure that it is an eighth or shorter.
void FiguresInstantiator::InstantiateRestQuaver(NoteObject& rest) {
  engine::Transform* holder = ScorePools::Take(ScorePools::RestQuaverTopsParents);
  holder->SetParent(&rest.transform(), false);
  holder->set_localPosition({0, 0, 0});
  rest.BodyTransform->SetParent(holder, false);
  // Shorter lengths have lower enum values, so one step down adds a flag: a value of 4 gives two,
  // with sorting orders -1 and 0.
  const int flags = 6 - static_cast<int>(rest.Note->Length.Type);
  for (int k = 0; k < flags; ++k) {
    engine::Transform* top = ScorePools::Take(ScorePools::RestQuaverTops);
    top->SetParent(holder, false);
    auto* r = top->GetComponent<engine::SpriteRenderer>();
    r->set_sortingOrder(k - 1);
    rest.RestQuaverTopRenderers.emplace_back(r);
  }
}

// Takes a sign matching alter from its pool and links it with the note both ways. A sign already
// held is not given back here, so callers replacing one call DestroyAlter first.
void FiguresInstantiator::CreateAlterSignForNote(NoteObject& note, int alter) {
  if (IsRhythmicSheet()) return;
  auto& pool = alter == 0 ? ScorePools::Naturals : alter < 0 ? ScorePools::Flats : ScorePools::Sharps;
  DecoratorObject* sign = ScorePools::Take(pool);
  sign->transform().SetParent(&note.transform(), false);
  sign->NoteObject = &note;
  note.Alter = sign;
}

// Takes one head or rest from its pool and attaches the flags, accidental and dot it needs.
// previousAlter is the alteration in force before the note, and a sign appears only when the pitch
// differs from it. The figure comes back unplaced and without the sheet's note scale, both of
// which are left to the caller.
NoteObject* FiguresInstantiator::InstantiateNote(engine::Transform* parent, const NotePtr& note, int staff, int measure,
                                                 int noteIndex, int indexInChord, int previousAlter, const SheetConfig& sheetConfig) {
  NoteObject* figure = ScorePools::Take(note->IsRest ? ScorePools::Rests : ScorePools::Notes);
  figure->transform().SetParent(parent, false);
  figure->Note = note;
  figure->NoteIndex = GlobalNoteIndex(staff, measure, noteIndex, indexInChord);
  if (note->IsRest) {
    if (note->Length.Type <= LengthType::Eighth) InstantiateRestQuaver(*figure);
    ScaleRest(*figure);
  } else if (note->Pitch && note->Pitch->Alter != previousAlter) {
    CreateAlterSignForNote(*figure, note->Pitch->Alter);
  }
  if (note->Length.IsDotted) {
    DecoratorObject* dot = ScorePools::Take(ScorePools::Dots);
    dot->transform().SetParent(&figure->transform(), false);
    dot->NoteObject = figure;
    figure->Dot = dot;
  }
  const ScoreSettings& s = *ScoreSettings::Active;
  figure->SetNoteFace(s.UseNoteFaces(), s.UseNoteAnimations() && s.UseNoteAnimationsZoom(), !s.UseNoteColors(), false);
  (void)sheetConfig;
  return figure;
}

// Returns one figure per model note, in the same order, because beam and tuplet ranges index into
// this list. A chord counts as one figure that holds its heads as children.
FiguresInstantiator::NoteObjects FiguresInstantiator::InstantiateNotesInMeasure(MeasureObject& measureObj, int measureIndex,
                                                                                const SheetConfig& sheetConfig,
                                                                                DynamicValuesConfig& config) {
  const Measure& measure = *measureObj.Measure;
  const int staff = measureObj.StaffIndexInScore;
  const bool rhythmic = IsRhythmicSheet();
  AlterMemory memory = CreatePreviousAlterForPitchDictionary(measure);
  NoteObjects notes;
  notes.reserve(measure.Notes.size());
  for (int i = 0; i < measure.Count(); ++i) {
    const NotePtr& note = measure.Notes[static_cast<size_t>(i)];
    if (note->IsChord()) {
      NoteObject* chord = ScorePools::Take(ScorePools::ChordNotes);
      chord->transform().SetParent(config.Parent, false);
      chord->Note = note;
      // Index -1 marks the chord as a whole, as well as single notes; chord heads carry their
      // place in the chord.
      chord->NoteIndex = GlobalNoteIndex(staff, measureIndex, i, -1);
      // The chord comes from a pool, so the list is emptied before the heads of this measure go
      // in.
      chord->ChordNoteObjects.clear();
      notes.emplace_back(chord);
      const int n = static_cast<int>(note->ChordNotes.size());
      for (int j = 0; j < n; ++j) {
        const NotePtr& member = note->ChordNotes[static_cast<size_t>(j)];
        // Chord heads share the measure's memory with the single notes, so an accidental in a
        // chord also affects later notes at the same octave and step.
        const int previous = member->Pitch ? CalculateLastAlterForPitch(measure, memory, *member->Pitch) : 0;
        NoteObject* m = InstantiateNote(&chord->transform(), member, staff, measureIndex, i, j, previous, sheetConfig);
        ScaleToNote(m->transform(), sheetConfig);
        chord->ChordNoteObjects.emplace_back(m);
        // One head on a rhythmic sheet: the last.
        if (rhythmic && j < n - 1) m->gameObject().SetActive(false);
      }
    } else {
      const int previous = !note->IsRest && note->Pitch ? CalculateLastAlterForPitch(measure, memory, *note->Pitch) : 0;
      NoteObject* figure = InstantiateNote(config.Parent, note, staff, measureIndex, i, -1, previous, sheetConfig);
      ScaleToNote(figure->transform(), sheetConfig);
      notes.emplace_back(figure);
    }
  }
  if (sheetConfig.DrawBeams) {
    // Beams wait until all figures exist, since they attach to heads by index.
    measureObj.BeamGroups = measure.CalculateBeams();
    FiguresBeamer::CreateBeams(notes, measureObj.BeamGroups, true);
  }
  if (sheetConfig.DrawTuplets) {
    measureObj.TupletGroups = measure.CalculateTuplets();
    FiguresTupletizer::InstantiateTuplets(notes, measureObj.TupletGroups);
  }
  return notes;
}

// Moves one figure and writes to its transforms only where a value differs. Rests may get a height
// of their own in place of the given y, and they have no tilt or stem to set. With
// shouldSetInverted the stem turns down for a head on or above the staff's middle line.
void FiguresInstantiator::PositionNote(NoteObject& note, engine::Vector3 localPosition, const SheetConfig& sheetConfig,
                                       const DynamicValuesConfig& config, bool shouldSetInverted) {
  engine::Transform& t = note.transform();
  if (!(t.localPosition() == localPosition)) t.set_localPosition(localPosition);
  if (note.IsRest()) {
    if (sheetConfig.DoRepositionRests) {
      engine::Vector3 p = t.localPosition();
      const float y = CalculateRestPosition(note, sheetConfig.HeightOfNoteSpots(), sheetConfig.NoteScale);
      if (p.y != y) t.set_localPosition({p.x, y, p.z});
    }
    return;
  }
  if (note.BodyTransform != nullptr) {
    // The tilt goes to the body alone; accidentals and dots hang from the note itself and stay
    // upright.
    const engine::Quaternion rotation = config.DoTiltNotes ? sheetConfig.NoteTiltRotation() : engine::Quaternion::identity();
    if (!(note.BodyTransform->rotation() == rotation)) note.BodyTransform->set_rotation(rotation);
  }
  // Both ways, so a note placed again after a pitch change can turn its stem back up.
  if (shouldSetInverted) note.SetInverted(localPosition.y >= config.Position.y);
}

// Places the heads first, then stems, ledger lines and dots of unbeamed notes, and finally beams
// and tuplets. noteOffsetsInY is a flat list with one height per head, rests included, while the x
// offsets go by note.
void FiguresInstantiator::PositionNotesInMeasure(MeasureObject& measureObj, const std::vector<float>& noteOffsetsInY,
                                                 const SheetConfig& sheetConfig, DynamicValuesConfig& config) {
  const Measure& measure = *measureObj.Measure;
  const engine::Vector3 pen = config.Position;
  const bool normal = !IsRhythmicSheet();
  NoteObjects& notes = measureObj.NoteObjects;
  // Drawn and model notes that disagree in number are placed as far as both go.
  const size_t count = std::min(notes.size(), measure.Notes.size());
  // Beamed notes are marked up front because their stems depend on the whole group and are left to
  // PositionBeams. Ranges are cut to the notes that are placed.
  std::vector<bool> beamed(count, false);
  for (const BeamGroup& group : measureObj.BeamGroups) {
    if (!group.Contains(1)) continue;
    for (const IndexRange& range : *group[1]) {
      for (int i = std::max(range.First, 0); i <= range.Last && static_cast<size_t>(i) < count; ++i) beamed[static_cast<size_t>(i)] = true;
    }
  }
  size_t heightIndex = 0;
  // A single note, a chord of three and another single note use entries 0, 1 to 3 and 4. Once the
  // list runs out, the height is 0.
  auto nextHeight = [&] { return heightIndex < noteOffsetsInY.size() ? noteOffsetsInY[heightIndex++] : 0.0f; };
  for (size_t i = 0; i < count; ++i) {
    NoteObject& note = *notes[i];
    const float x = pen.x + (i < measureObj.NoteOffsets.size() ? measureObj.NoteOffsets[i] : 0.0f);
    if (!note.ChordNoteObjects.empty()) {
      // The chord itself stays at height 0 and its heads carry the heights, which the dot and
      // ledger line code reads as distances from the middle line.
      const engine::Vector3 chordPosition{x, 0, pen.z};
      if (!(note.transform().localPosition() == chordPosition)) note.transform().set_localPosition(chordPosition);
      for (auto& member : note.ChordNoteObjects) {
        const float height = nextHeight();
        // The heads do not choose a stem direction themselves; the chord gets one as a whole
        // below.
        PositionNote(*member, {0, normal ? height : 0.0f, pen.z}, sheetConfig, config, false);
        member->SetUpSimpleNoteCollider(0);
      }
      // The order matters: the direction comes before the stem length, and PositionChordNotes
      // settles the columns before ledger lines and dots read the heads' x. The collider takes the
      // size that scaling the stem returned.
      if (!beamed[i]) {
        const bool down = normal && Staff::IsStemDown(*note.Note, measure.Clef);
        note.SetInverted(down);
        const engine::Vector2 size = note.ScaleChordTail(down ? -kStemLength : kStemLength, true);
        note.PositionChordNotes();
        note.SetUpChordCollider(size);
      }
      placeLinesBehindNotes(note, 0, sheetConfig, config);
      if (note.Note->Length.IsDotted) CalculateAndSetChordNotesDotsPositions(note, sheetConfig, !normal, false, 0);
      continue;
    }
    float height = nextHeight();
    // On a rhythmic sheet every head sits on the middle line.
    if (!normal) height = 0;
    PositionNote(note, {x, pen.y + height, pen.z}, sheetConfig, config, normal && !beamed[i]);
    if (note.Dot) {
      note.Dot->transform().set_localPosition(
          {sheetConfig.DotObjectOffsetX, CalculateNoteDotPositionY(note, sheetConfig, false), 0});
    }
    placeLinesBehindNotes(note, note.transform().localPosition().y, sheetConfig, config);
    if (note.IsRest()) {
      note.SetUpRestCollider();
    } else if (!beamed[i]) {
      // On a rhythmic sheet the stem is not rescaled and the collider uses the upward length.
      float length = kStemLength;
      if (normal) {
        length = Staff::IsStemDown(*note.Note, measure.Clef) ? -kStemLength : kStemLength;
        note.ScaleSimpleTail(length, true);
      }
      note.SetUpSimpleNoteCollider(length);
    }
  }
  if (sheetConfig.DrawBeams) {
    // The beams need the final height of all heads in a group, so they are placed after the loop.
    FiguresBeamer::PositionBeams(notes, measureObj.BeamGroups, &measure.Notes, &measure.Clef, normal);
    // Beamed chords move their seconds only once the beam has set their stems: their ledger
    // lines follow the final columns.
    for (size_t i = 0; i < count; ++i) {
      if (beamed[i] && !notes[i]->ChordNoteObjects.empty()) placeLinesBehindNotes(*notes[i], 0, sheetConfig, config);
    }
  }
  if (sheetConfig.DrawTuplets) FiguresTupletizer::PositionTuplets(measureObj, measureObj.TupletGroups, normal);
}

// Goes over the whole measure even after a single change, because a changed pitch alters what is
// in force for the notes behind it. Figures are visited in the order in which they were created,
// so the same signs result.
void FiguresInstantiator::ReloadAccidentalsInMeasure(MeasureObject& measureObj) {
  const Measure& measure = *measureObj.Measure;
  AlterMemory memory = CreatePreviousAlterForPitchDictionary(measure);
  auto reload = [&](NoteObject& figure) {
    if (!figure.Note || figure.Note->IsRest || !figure.Note->Pitch) return;
    const int alter = figure.Note->Pitch->Alter;
    // The memory has to be updated for a note that needs no sign too, as later notes are compared
    // with it.
    const int inForce = CalculateLastAlterForPitch(measure, memory, *figure.Note->Pitch);
    if (inForce == alter) {
      figure.DestroyAlter();
    } else if (!figure.Alter || figure.Alter->Type != AlterToDecoratorType(alter)) {
      figure.DestroyAlter();
      CreateAlterSignForNote(figure, alter);
    }
  };
  for (auto& note : measureObj.NoteObjects) {
    if (!note) continue;
    if (!note->ChordNoteObjects.empty()) {
      for (auto& member : note->ChordNoteObjects) reload(*member);
    } else {
      reload(*note);
    }
  }
  // Signs may have come or gone, so the measure is marked to be placed again.
  measureObj.MarkForPlacement();
}

}  // namespace melodeck
