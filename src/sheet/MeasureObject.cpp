/*
 * Builds, skins and takes apart the drawn contents of one measure, using pooled objects
 * throughout. InstantiateMeasureContents stores the configs and creates the signs, bars and notes;
 * the skin methods then colour what exists, and DestroyMeasure gives the parts and finally the
 * measure itself back to the pools. Optional signs are null while absent, and the bar type fields
 * record which pool a bar belongs to. Clef and key signature can also be held, so that a sign at
 * the start of a line is reused or dropped later. Changes to clef, key signature or end bar set
 * placementDirty_.
 */
#include "sheet/MeasureObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/text/TextRenderer.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BeamObject.h"
#include "sheet/BpmObject.h"
#include "sheet/BracketObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/RepeatSignObject.h"
#include "sheet/ScoreConsts.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetConfig.h"
#include "sheet/SheetSprites.h"
#include "sheet/SoftHighlightObject.h"
#include "sheet/TimeSignatureObject.h"
#include "sheet/TupletObject.h"

namespace melodeck {

namespace {
// What is taken here stays with the measure until one of the Destroy methods gives it back to the
// same pool.
template <class T>
T* TakeUnder(ScorePools::Pool<T>& pool, engine::Transform& parent) {
  T* object = ScorePools::Take(pool);
  object->transform().SetParent(&parent, false);
  return object;
}

engine::TextRenderer* TextOf(engine::Transform* t) { return t != nullptr ? t->GetComponent<engine::TextRenderer>() : nullptr; }

// Pooled objects keep their last values, so this and the two helpers below call the setter just
// when the value differs. A missing transform or component is ignored.
void SetTextColor(engine::Transform* t, engine::Color colour) {
  if (auto* text = TextOf(t); text != nullptr && !(text->color() == colour)) text->set_color(colour);
}

void SetText(engine::Transform* t, const std::string& value) {
  if (auto* text = TextOf(t); text != nullptr && text->text() != value) text->set_text(value);
}

void Colour(engine::Transform* t, engine::Color colour) {
  if (t == nullptr) return;
  if (auto* r = t->GetComponent<engine::SpriteRenderer>(); r != nullptr && !(r->color() == colour)) r->set_color(colour);
}
}  // namespace

bool MeasureObject::IsRhythmicSheet() const { return ScoreSettings::Active->UseRhythmicSheet(); }

// Notes count as rhythmic when colours are off, even on a normal sheet, which makes this wider
// than IsRhythmicSheet.
bool MeasureObject::IsRhythmicNote() const {
  return !ScoreSettings::Active->UseNoteColors() || ScoreSettings::Active->UseRhythmicSheet();
}

NoteObject* MeasureObject::operator[](int noteIndexInMeasure) const {
  // A negative index becomes a huge size_t, so at() throws for it as it does past the end.
  return NoteObjects.at(static_cast<size_t>(noteIndexInMeasure)).get();
}

void MeasureObject::SetNoteObject(int noteIndexInMeasure, NoteObject* noteObject) {
  NoteObjects.at(static_cast<size_t>(noteIndexInMeasure)) = noteObject;
}

// Expects an emptied measure: number, highlight, start bar and end bar are overwritten without
// giving back what the fields held. previousMeasureObj is null when there is nothing to compare
// with, and then the clef and time signature are not suppressed as repeats.
MeasureObject& MeasureObject::InstantiateMeasureContents(MeasureObject* previousMeasureObj, SheetConfig& config,
                                                         DynamicValuesConfig& values, int staffObjectIndex) {
  // Kept as pointers, since the end bar, accidentals and skinning read them after this call; both
  // configs must outlive that use.
  sheetConfig = &config;
  dynamicValuesConfig = &values;
  placementDirty_ = true;
  engine::Transform& self = transform();

  MeasureNumber = TakeUnder(ScorePools::Texts, self);
  // MeasureIndex counts from 0, the printed number from 1.
  SetText(MeasureNumber, std::to_string(MeasureIndex + 1));
  SetTextColor(MeasureNumber, ScoreConsts::TEXT_BLACK_COLOR);
  Highlight = TakeUnder(ScorePools::MeasureHighlights, self);

  if (Measure->RepeatEndingNumber > 0) {
    // The left hook, and with it the number, appears where an ending begins: for ending numbers 1,
    // 1, 2 without repeat starts that is the first and third measure.
    const bool left = previousMeasureObj == nullptr || Measure->HasRepeatStart ||
                      previousMeasureObj->Measure->RepeatEndingNumber != Measure->RepeatEndingNumber;
    InstantiateRepeatEnding(left, Measure->HasRepeatEnd, Measure->RepeatEndingNumber);
  }

  if (Measure->HasRepeatStart) {
    auto* sign = TakeUnder(ScorePools::RepeatSigns, self);
    sign->Setup(config, RepeatSignType::Start);
    StartBar = &sign->transform();
    // The type has to be set along with the bar, because DestroyStartBar chooses the pool by it.
    StartBarType = MeasureBarType::RepeatStart;
  } else {
    StartBar = TakeUnder(ScorePools::SimpleMeasureBars, self);
    StartBarType = MeasureBarType::Simple;
  }

  ProcessClef(previousMeasureObj, false);
  ProcessKeySignature(previousMeasureObj, false);

  if (previousMeasureObj == nullptr || !(previousMeasureObj->Measure->TimeSignature == Measure->TimeSignature)) {
    TimeSignature = TakeUnder(ScorePools::TimeSignatures, self);
    TimeSignature->Setup(Measure->TimeSignature.NBeats, Measure->TimeSignature.Beat);
  }

  // The tempo is shown on staff object 0 alone, and just where it changes: 120, 120, 90 gives
  // signs in the first and third measure.
  if (staffObjectIndex == 0 && Measure->Bpm > 0 &&
      (previousMeasureObj == nullptr || previousMeasureObj->Measure->Bpm != Measure->Bpm)) {
    Bpm = TakeUnder(ScorePools::Bpms, self);
    Bpm->SetText(engine::JsonText::FormatFloat(Measure->Bpm) + "bpm");
  }

  // The notes are created with this measure as parent; the caller's parent is put back afterwards,
  // because values is shared.
  engine::Transform* parent = values.Parent;
  values.Parent = &self;
  NoteObjects = FiguresInstantiator::InstantiateNotesInMeasure(*this, MeasureIndex, config, values);
  values.Parent = parent;
  // Needs the finished NoteObjects, as it limits its indices to their count.
  NoteTiesAndSlurs();

  if (Measure->HasRepeatEnd) {
    auto* sign = TakeUnder(ScorePools::RepeatSigns, self);
    sign->Setup(config, RepeatSignType::End);
    EndBar = &sign->transform();
    // A repeat end takes precedence over the score end. The first staff's length decides which
    // measure is last: with 8 measures it is index 7. Without a score the bar stays simple.
    EndBarType = MeasureBarType::RepeatEnd;
  } else if (Score != nullptr && !Score->AllStaves.empty() &&
             MeasureIndex + 1 == static_cast<int>(Score->AllStaves[0]->Measures.size())) {
    InstantiateScoreEndBar();
  } else {
    InstantiateSimpleBar();
  }
  return *this;
}

// Collects the indices of notes that start or end a tie or slur. A chord is listed once, under its
// own index, if it or any member is marked.
void MeasureObject::NoteTiesAndSlurs() {
  const auto marked = [](const melodeck::Note& n) { return n.IsStartOfTie || n.IsEndOfTie || n.IsStartOfSlur || n.IsEndOfSlur; };
  notesWithTiesOrSlurs_.clear();
  // The model and the drawn notes can differ in number, so only indices valid in both are listed.
  const int n = std::min(static_cast<int>(Measure->Notes.size()), static_cast<int>(NoteObjects.size()));
  for (int i = 0; i < n; ++i) {
    const NotePtr& note = Measure->Notes[static_cast<size_t>(i)];
    if (note == nullptr) continue;
    bool any = marked(*note);
    for (const NotePtr& member : note->ChordNotes) any = any || (member != nullptr && marked(*member));
    if (any) notesWithTiesOrSlurs_.push_back(i);
  }
}

// Marks signs that exist now; passing false does not lift an earlier mark. A mark ends when the
// sign is reused by a forced Process call or is destroyed.
void MeasureObject::HoldLineStartSigns(bool clef, bool keySignature) {
  clefHeld_ = clefHeld_ || (clef && Clef != nullptr);
  keyHeld_ = keyHeld_ || (keySignature && KeySignature != nullptr);
}

void MeasureObject::DropHeldLineStartSigns() {
  if (clefHeld_) DestroyClef();
  if (keyHeld_) DestroyKeySignature();
}

// Returns true when a clef was created or a held one taken back into use. A clef already present
// and not held gives false, so a repeated call never makes a second one.
bool MeasureObject::ProcessClef(const MeasureObject* previousMeasureObj, bool forceCreate) {
  if (Clef != nullptr && clefHeld_ && forceCreate) {
    // Lifting the mark keeps DropHeldLineStartSigns from removing the clef that is now wanted.
    clefHeld_ = false;
    return true;
  }
  if (IsRhythmicSheet() || Clef != nullptr) return false;
  // Forcing skips this comparison, so a clef equal to the previous measure's can be shown again.
  if (previousMeasureObj != nullptr && !forceCreate && previousMeasureObj->Measure->Clef == Measure->Clef) return false;
  Clef = TakeUnder(ScorePools::Clefs, transform());
  if (Measure->Clef.OctaveChange != 0) Clef->OctaveChange = TakeUnder(ScorePools::OctaveChanges, Clef->transform());
  placementDirty_ = true;
  return true;
}

// Works like ProcessClef, with one more case: a change to 0 fifths is drawn as naturals that
// cancel the previous signature.
bool MeasureObject::ProcessKeySignature(const MeasureObject* previousMeasureObj, bool forceCreate) {
  const int fifths = Measure->KeySignature.Fifths;
  const int previous = previousMeasureObj != nullptr ? previousMeasureObj->Measure->KeySignature.Fifths : 0;
  if (KeySignature != nullptr && keyHeld_ && forceCreate) {
    // From 0 to 0 there is nothing to show or cancel. The mark stays, so DropHeldLineStartSigns
    // can still remove the old sign.
    if (previousMeasureObj != nullptr && fifths == 0 && previous == 0) return false;
    keyHeld_ = false;
    return true;
  }
  if (IsRhythmicSheet() || KeySignature != nullptr) return false;
  if (forceCreate) {
    // Forced with 2 after 2, the signature is drawn again. With no previous measure even 0 passes,
    // giving a signature without accidentals, whose collider Position switches off.
    if (previousMeasureObj != nullptr && fifths == 0 && previous == 0) return false;
  } else if (previousMeasureObj != nullptr) {
    if (fifths == previous) return false;
  } else if (fifths == 0) {
    return false;
  }
  InstantiateKeySignature(transform(), fifths, previous);
  placementDirty_ = true;
  return true;
}

void MeasureObject::InstantiateKeySignature(engine::Transform& parent, int fifths, int previousFifths) {
  KeySignature = TakeUnder(ScorePools::KeySignatures, parent);
  // Going from -3 to 0 gives three naturals; going to -2 gives two flats, whatever came before.
  const int count = fifths != 0 ? std::abs(fifths) : std::abs(previousFifths);
  auto& pool = fifths == 0 ? ScorePools::KeySignatureNaturals : fifths < 0 ? ScorePools::KeySignatureFlats : ScorePools::KeySignatureSharps;
  for (int i = 0; i < count; ++i) {
    KeySignatureDecorator* accidental = TakeUnder(pool, KeySignature->transform());
    engine::Transform& t = accidental->transform();
    // Pooled accidentals keep the note scale they were given the first time.
    if (t.localScale().z == 1.0f) {
      // Scaling also moves z away from 1, which marks the accidental as done. With a note scale of
      // 1 the step repeats but changes nothing.
      t.set_localScale(t.localScale() * sheetConfig->NoteScale);
      t.set_localPosition(t.localPosition() * sheetConfig->NoteScale);
    }
    KeySignature->Accidentals.push_back(accidental);
  }
}

void MeasureObject::InstantiateRepeatEnding(bool hasLeftHook, bool hasRightHook, int number) {
  RepeatEndingBracket = TakeUnder(ScorePools::RepeatEndings, transform());
  // The bracket comes from a pool, so the collider is set both ways and the text cleared, rather
  // than relying on its last state.
  if (RepeatEndingBracket->BoxCollider != nullptr) RepeatEndingBracket->BoxCollider->set_enabled(hasLeftHook);
  RepeatEndingBracket->Text = nullptr;
  if (hasLeftHook) {
    engine::Transform* text = TakeUnder(ScorePools::Texts, RepeatEndingBracket->transform());
    text->SetAsFirstSibling();
    SetText(text, std::to_string(number));
    SetTextColor(text, ScoreConsts::TEXT_BLACK_COLOR);
    RepeatEndingBracket->Text = text;
  }
  RepeatEndingBracket->Bracket = ScorePools::Take(ScorePools::Brackets);
  RepeatEndingBracket->Bracket->Setup(&RepeatEndingBracket->transform(), hasLeftHook, hasRightHook);
  RepeatEndingBracket->Bracket->SetColor(SheetSprites::Instance != nullptr ? SheetSprites::Instance->SeparatorsColor
                                                                          : ScoreConsts::TEXT_BLACK_COLOR);
}

// Adds an ending with number 1 over the full width of the measure; a width of 8 passes 4 and 8 for
// its position. The colour has to be set last, since InstantiateRepeatEnding applies the separator
// colour. The bracket field is overwritten, so an existing ending should be destroyed first.
void MeasureObject::FakeRepeatEndings(bool doCreateBracketBegin, bool doCreateBracketEnd, engine::Color color) {
  InstantiateRepeatEnding(doCreateBracketBegin, doCreateBracketEnd, 1);
  const float w = GetActualWidth();
  PositionRepeatEnding(w / 2, w);
  RepeatEndingBracket->Bracket->SetColor(color);
}

void MeasureObject::InstantiateSimpleBar() {
  EndBar = TakeUnder(ScorePools::SimpleMeasureBars, transform());
  EndBarType = MeasureBarType::Simple;
  placementDirty_ = true;
}

// Reads sheetConfig, so InstantiateMeasureContents must have stored it before. The same holds for
// new key signatures.
void MeasureObject::InstantiateScoreEndBar() {
  auto* sign = TakeUnder(ScorePools::ScoreEndSigns, transform());
  sign->Setup(*sheetConfig);
  EndBar = &sign->transform();
  EndBarType = MeasureBarType::ScoreEnd;
  placementDirty_ = true;
}

void MeasureObject::DestroyClef() {
  if (Clef == nullptr) return;
  // The octave sign goes back to its own pool and is unlinked, so the pooled clef does not bring
  // it along to its next user.
  if (Clef->OctaveChange != nullptr) ScorePools::Give(ScorePools::OctaveChanges, Clef->OctaveChange);
  Clef->OctaveChange = nullptr;
  ScorePools::Give(ScorePools::Clefs, Clef);
  Clef = nullptr;
  clefHeld_ = false;
  placementDirty_ = true;
}

void MeasureObject::DestroyKeySignature() {
  if (KeySignature == nullptr) return;
  // Accidentals go first, while the signature still lists them.
  KeySignature->DestroyAccidentals();
  ScorePools::Give(ScorePools::KeySignatures, KeySignature);
  KeySignature = nullptr;
  keyHeld_ = false;
  placementDirty_ = true;
}

// EndBarType has to describe the current bar: it tells which component to fetch and which pool
// gets it. Replacing a bar means calling this before one of the Instantiate methods.
void MeasureObject::DestroyEndBar() {
  if (EndBar == nullptr) return;
  switch (EndBarType) {
    case MeasureBarType::RepeatEnd: ScorePools::Give(ScorePools::RepeatSigns, EndBar->GetComponent<RepeatSignObject>()); break;
    case MeasureBarType::ScoreEnd: ScorePools::Give(ScorePools::ScoreEndSigns, EndBar->GetComponent<ScoreEndSignObject>()); break;
    default: ScorePools::Give(ScorePools::SimpleMeasureBars, EndBar); break;
  }
  EndBar = nullptr;
  placementDirty_ = true;
}

void MeasureObject::DestroyStartBar() {
  if (StartBar == nullptr) return;
  if (StartBarType == MeasureBarType::RepeatStart) {
    ScorePools::Give(ScorePools::RepeatSigns, StartBar->GetComponent<RepeatSignObject>());
  } else {
    ScorePools::Give(ScorePools::SimpleMeasureBars, StartBar);
  }
  StartBar = nullptr;
}

void MeasureObject::DestroyRepeatEnding() {
  if (RepeatEndingBracket == nullptr) return;
  // Bracket and text are pooled separately, so they are given back and unlinked before their
  // holder.
  if (RepeatEndingBracket->Bracket != nullptr) ScorePools::Give(ScorePools::Brackets, RepeatEndingBracket->Bracket);
  if (RepeatEndingBracket->Text != nullptr) ScorePools::Give(ScorePools::Texts, RepeatEndingBracket->Text);
  RepeatEndingBracket->Bracket = nullptr;
  RepeatEndingBracket->Text = nullptr;
  ScorePools::Give(ScorePools::RepeatEndings, RepeatEndingBracket);
  RepeatEndingBracket = nullptr;
}

// Safe to call on a partly filled measure, since absent parts are skipped. Groups, stretch and
// line indices return to their start values for the next use.
void MeasureObject::DestroyMeasure() {
  for (auto& note : NoteObjects) {
    if (note) note->DestroyNote();
  }
  NoteObjects.clear();
  if (Highlight != nullptr) {
    // Switched off first, so that it does not go into the pool enabled.
    Highlight->set_enabled(false);
    ScorePools::Give(ScorePools::MeasureHighlights, Highlight);
  }
  Highlight = nullptr;
  if (MeasureNumber != nullptr) ScorePools::Give(ScorePools::Texts, MeasureNumber);
  MeasureNumber = nullptr;
  DestroyClef();
  if (TimeSignature != nullptr) ScorePools::Give(ScorePools::TimeSignatures, TimeSignature);
  TimeSignature = nullptr;
  DestroyKeySignature();
  if (Bpm != nullptr) ScorePools::Give(ScorePools::Bpms, Bpm);
  Bpm = nullptr;
  DestroyStartBar();
  DestroyEndBar();
  DestroyRepeatEnding();
  BeamGroups.clear();
  TupletGroups.clear();
  CurrentStretchMultiplier = 1;
  IndexOfMeasureLine = IndexInMeasureLine = -1;
  placementDirty_ = true;
  // Has to be last: once in the pool, the measure may be handed out again.
  ScorePools::Give(ScorePools::MeasureObjects, this);
}

// Needs the configs stored by InstantiateMeasureContents, since skinner and skin type are read
// from them.
void MeasureObject::ApplySkin() {
  const SheetSkinner& skinner = dynamicValuesConfig->Skinner;
  const SheetSkinType skinType = dynamicValuesConfig->SkinType;
  const bool rhythmic = IsRhythmicNote();
  auto skinNote = [&](NoteObject& note) {
    note.Skin(skinner, skinType, rhythmic);
    if (note.Alter) note.Alter->Skin(skinner);
    if (note.Dot) note.Dot->Skin(skinner);
    for (auto& beam : note.Beams) beam->Skin(skinner);
    for (auto& tie : note.Ties) tie->Skin(skinner);
    for (auto& slur : note.Slurs) slur->Skin(skinner);
  };
  for (auto& note : NoteObjects) {
    if (!note) continue;
    if (!note->ChordNoteObjects.empty()) {
      // A chord's members carry the heads, alterations, dots, beams and ties, so the chord object
      // itself is not skinned; slurs attached to it still need their own pass.
      for (auto& member : note->ChordNoteObjects) skinNote(*member);
      for (auto& slur : note->Slurs) slur->Skin(skinner);
    } else {
      skinNote(*note);
    }
    if (note->Tuplet) note->Tuplet->Skin(skinner);
  }
  ApplySkinToClef();
  const engine::Color bars = SheetSprites::Instance != nullptr ? SheetSprites::Instance->SeparatorsColor : engine::Color::black();
  if (StartBar != nullptr) {
    if (StartBarType == MeasureBarType::RepeatStart) {
      auto* sign = StartBar->GetComponent<RepeatSignObject>();
      // The dots need a sprite as well as the bar colour; the bars themselves are just coloured.
      skinner.LoadDot(sign->UpperDot->GetComponent<engine::SpriteRenderer>());
      skinner.LoadDot(sign->LowerDot->GetComponent<engine::SpriteRenderer>());
      for (engine::Transform* t : {sign->UpperDot, sign->LowerDot, sign->ThinVerticalBar, sign->ThickVerticalBar}) Colour(t, bars);
    } else {
      Colour(StartBar, bars);
    }
  }
  ApplySkinToEndBar();
  ApplySkinToKeySignature();
}

// The clef, end bar and key signature have their own methods, so one can be skinned again without
// the rest of the measure. They do nothing if the sign is absent.
void MeasureObject::ApplySkinToClef() {
  if (Clef == nullptr) return;
  const SheetSkinner& skinner = dynamicValuesConfig->Skinner;
  skinner.LoadClef(Clef->Clef, Measure->Clef.ClefType);
  if (Clef->OctaveChange != nullptr) skinner.LoadOctaveChange(Clef->OctaveChange);
}

void MeasureObject::ApplySkinToEndBar() {
  if (EndBar == nullptr) return;
  const engine::Color bars = SheetSprites::Instance != nullptr ? SheetSprites::Instance->SeparatorsColor : engine::Color::black();
  // The type decides which component is fetched from the bar, as in DestroyEndBar.
  if (EndBarType == MeasureBarType::RepeatEnd) {
    auto* sign = EndBar->GetComponent<RepeatSignObject>();
    dynamicValuesConfig->Skinner.LoadDot(sign->UpperDot->GetComponent<engine::SpriteRenderer>());
    dynamicValuesConfig->Skinner.LoadDot(sign->LowerDot->GetComponent<engine::SpriteRenderer>());
    for (engine::Transform* t : {sign->UpperDot, sign->LowerDot, sign->ThinVerticalBar, sign->ThickVerticalBar}) Colour(t, bars);
  } else if (EndBarType == MeasureBarType::ScoreEnd) {
    auto* sign = EndBar->GetComponent<ScoreEndSignObject>();
    Colour(sign->ThinVerticalBar, bars);
    Colour(sign->ThickVerticalBar, bars);
  } else {
    Colour(EndBar, bars);
  }
}

void MeasureObject::ApplySkinToKeySignature() {
  if (KeySignature == nullptr) return;
  const SheetSkinner& skinner = dynamicValuesConfig->Skinner;
  const int fifths = Measure->KeySignature.Fifths;
  for (KeySignatureDecorator* a : KeySignature->Accidentals) {
    auto* r = a->GetComponent<engine::SpriteRenderer>();
    // The same split by sign as in InstantiateKeySignature, so the sprites match the accidentals'
    // pools as long as Fifths has not changed since.
    if (fifths == 0) {
      skinner.LoadNatural(r);
    } else if (fifths < 0) {
      skinner.LoadFlat(r);
    } else {
      skinner.LoadSharp(r);
    }
  }
}

void MeasureObject::SetNoteFaces() {
  const ScoreSettings& s = *ScoreSettings::Active;
  for (auto& note : NoteObjects) {
    // The zoom needs both animation switches on; the colour setting is passed inverted.
    if (note) note->SetNoteFace(s.UseNoteFaces(), s.UseNoteAnimations() && s.UseNoteAnimationsZoom(), !s.UseNoteColors(), false);
  }
}

// The highlight's scale cancels the measure's and its size makes up for it: at scale 2, a width of
// 10 becomes 20 at 0.5. No axis of the measure's scale may be 0. Without a Highlight a size of 1
// by 1 is used.
void MeasureObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  const engine::Vector3 s = transform().localScale();
  highlight.transform().set_localScale({1 / s.x, 1 / s.y, 1 / s.z});
  const engine::Vector2 size = Highlight != nullptr ? Highlight->size() : engine::Vector2{1, 1};
  highlight.SpriteRenderer->set_size({size.x * s.x, size.y * s.y});
}

}  // namespace melodeck
