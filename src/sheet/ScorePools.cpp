/*
 * Builds and sweeps the object pools of the sheet, each made from a factory and a pair of show and
 * hide callbacks. Initialize creates the hidden parent and then fresh pools; it has to run before
 * anything is hidden, since hiding moves an object under that parent. A redraw gives objects back
 * without hiding them, takes what it needs and then calls a sweep, which hides what is left over.
 * The sweeps are split by kind, so clefs, key signatures, accidentals and arcs can be swept apart
 * from the rest.
 */
#include "sheet/ScorePools.h"

#include "engine/core/GameObject.h"
#include "sheet/BeamObject.h"
#include "sheet/BpmObject.h"
#include "sheet/BracketObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/NoteObjectAnimatedBody.h"
#include "sheet/PartObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/RepeatSignObject.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/StaffObject.h"
#include "sheet/TimeSignatureObject.h"
#include "sheet/TupletObject.h"

namespace melodeck {

namespace {

// Turns a new game object into the handle its pool keeps. A Transform is read from the object
// itself and other types through GetComponent, so the prefab must carry a T. The choice is made at
// compile time.
template <class T>
engine::Ref<T> Made(engine::GameObject* object) {
  if constexpr (std::is_same_v<T, engine::Transform>) {
    return engine::Ref<T>(&object->transform());
  } else {
    return engine::Ref<T>(object->GetComponent<T>());
  }
}

// The three functions make, show and hide an object, in that order. `prefab` is called inside the
// first one, so setting up a pool looks up no prefab name; that waits until an object is made.
template <class T>
ScorePools::Pool<T> MakePool(const std::string& (*prefab)()) {
  return ScorePools::Pool<T>([prefab] { return Made<T>(ScorePrefabs::Instantiate(prefab())); },
                             [](const engine::Ref<T>& o) { ScorePools::GenericActivateObjectFunc(o.get()); },
                             [](const engine::Ref<T>& o) { ScorePools::GenericDeactivateObjectFunc(o.get()); });
}

// These holders are bare game objects without a prefab, so MakePool does not fit them. What is
// pooled is their transform.
ScorePools::Pool<engine::Transform> MakeHolderPool() {
  return ScorePools::Pool<engine::Transform>(
      [] { return engine::Ref<engine::Transform>(&engine::GameObject::Create("Rest Quaver Tops Parent")->transform()); },
      [](const engine::Ref<engine::Transform>& o) { ScorePools::GenericActivateObjectFunc(o.get()); },
      [](const engine::Ref<engine::Transform>& o) { ScorePools::GenericDeactivateObjectFunc(o.get()); });
}

// A tuplet gets its two brackets when it is made and keeps them through each later use, so code
// that takes one from the pool need not add them.
ScorePools::Pool<TupletObject> MakeTupletPool() {
  return ScorePools::Pool<TupletObject>(
      [] {
        auto* tuplet = ScorePrefabs::Instantiate(ScorePrefabs::Tuplet())->GetComponent<TupletObject>();
        // Instantiated directly and not taken from Brackets, so that pool does not hold it and its
        // sweep cannot hide a bracket that a tuplet is using.
        tuplet->LeftBracket = ScorePrefabs::Instantiate(ScorePrefabs::Bracket())->GetComponent<BracketObject>();
        tuplet->LeftBracket->Setup(&tuplet->transform(), true, false);
        tuplet->RightBracket = ScorePrefabs::Instantiate(ScorePrefabs::Bracket())->GetComponent<BracketObject>();
        tuplet->RightBracket->Setup(&tuplet->transform(), false, true);
        return engine::Ref<TupletObject>(tuplet);
      },
      [](const engine::Ref<TupletObject>& o) { ScorePools::GenericActivateObjectFunc(o.get()); },
      [](const engine::Ref<TupletObject>& o) { ScorePools::GenericDeactivateObjectFunc(o.get()); });
}

}  // namespace

// A new pool has to be entered in four places: the class, these definitions, ResetPools and one of
// the sweeps. Left out of ResetPools it would keep handles from an ended scene; left out of the
// sweeps its unused objects would stay on show.
ScorePools::Pool<StaffObject> ScorePools::StaffObjects = MakePool<StaffObject>(ScorePrefabs::Staff);
ScorePools::Pool<engine::Transform> ScorePools::StavesTextures = MakePool<engine::Transform>(ScorePrefabs::StaffTexture);
ScorePools::Pool<MeasureObject> ScorePools::MeasureObjects = MakePool<MeasureObject>(ScorePrefabs::Measure);
ScorePools::Pool<engine::Transform> ScorePools::SheetBackgrounds = MakePool<engine::Transform>(ScorePrefabs::SheetBackground);
ScorePools::Pool<engine::Transform> ScorePools::Texts = MakePool<engine::Transform>(ScorePrefabs::Text);
ScorePools::Pool<BracketObject> ScorePools::Brackets = MakePool<BracketObject>(ScorePrefabs::Bracket);
ScorePools::Pool<PartObject> ScorePools::PartObjects = MakePool<PartObject>(ScorePrefabs::PartObject);
// Notes, Rests and ChordNotes share one type but use different prefabs. The compiler cannot catch
// a rest given back to Notes, which would later be handed out as a note, so an object must return
// to the pool it came from.
ScorePools::Pool<NoteObject> ScorePools::Notes = MakePool<NoteObject>(ScorePrefabs::Note);
ScorePools::Pool<NoteObject> ScorePools::Rests = MakePool<NoteObject>(ScorePrefabs::Rest);
ScorePools::Pool<engine::Transform> ScorePools::RestQuaverTops = MakePool<engine::Transform>(ScorePrefabs::RestQuaverTops);
ScorePools::Pool<engine::Transform> ScorePools::RestQuaverTopsParents = MakeHolderPool();
ScorePools::Pool<NoteObject> ScorePools::ChordNotes = MakePool<NoteObject>(ScorePrefabs::NoteChord);
ScorePools::Pool<engine::SpriteRenderer> ScorePools::MeasureHighlights =
    MakePool<engine::SpriteRenderer>(ScorePrefabs::MeasureHighlight);
ScorePools::Pool<ClefObject> ScorePools::Clefs = MakePool<ClefObject>(ScorePrefabs::Clef);
ScorePools::Pool<engine::SpriteRenderer> ScorePools::OctaveChanges = MakePool<engine::SpriteRenderer>(ScorePrefabs::OctaveChange);
ScorePools::Pool<BpmObject> ScorePools::Bpms = MakePool<BpmObject>(ScorePrefabs::Bpm);
ScorePools::Pool<TimeSignatureObject> ScorePools::TimeSignatures = MakePool<TimeSignatureObject>(ScorePrefabs::TimeSignature);
ScorePools::Pool<KeySignatureObject> ScorePools::KeySignatures = MakePool<KeySignatureObject>(ScorePrefabs::KeySignature);
ScorePools::Pool<KeySignatureDecorator> ScorePools::KeySignatureSharps =
    MakePool<KeySignatureDecorator>(ScorePrefabs::KeySignatureSharp);
ScorePools::Pool<KeySignatureDecorator> ScorePools::KeySignatureFlats =
    MakePool<KeySignatureDecorator>(ScorePrefabs::KeySignatureFlat);
ScorePools::Pool<KeySignatureDecorator> ScorePools::KeySignatureNaturals =
    MakePool<KeySignatureDecorator>(ScorePrefabs::KeySignatureNatural);
ScorePools::Pool<RepeatEndingObject> ScorePools::RepeatEndings = MakePool<RepeatEndingObject>(ScorePrefabs::RepeatEnding);
ScorePools::Pool<RepeatSignObject> ScorePools::RepeatSigns = MakePool<RepeatSignObject>(ScorePrefabs::RepeatSign);
ScorePools::Pool<ScoreEndSignObject> ScorePools::ScoreEndSigns = MakePool<ScoreEndSignObject>(ScorePrefabs::ScoreEndSign);
ScorePools::Pool<engine::Transform> ScorePools::SimpleMeasureBars = MakePool<engine::Transform>(ScorePrefabs::MeasureBar);
ScorePools::Pool<TupletObject> ScorePools::Tuplets = MakeTupletPool();
ScorePools::Pool<BeamObject> ScorePools::Beams = MakePool<BeamObject>(ScorePrefabs::Beam);
ScorePools::Pool<engine::Transform> ScorePools::LinesBehind = MakePool<engine::Transform>(ScorePrefabs::LineBehind);
// The pools from here to Slurs share DecoratorObject in the same way: a flat given back to Sharps
// would come out again as a sharp.
ScorePools::Pool<DecoratorObject> ScorePools::Sharps = MakePool<DecoratorObject>(ScorePrefabs::Sharp);
ScorePools::Pool<DecoratorObject> ScorePools::Flats = MakePool<DecoratorObject>(ScorePrefabs::Flat);
ScorePools::Pool<DecoratorObject> ScorePools::Naturals = MakePool<DecoratorObject>(ScorePrefabs::Natural);
ScorePools::Pool<DecoratorObject> ScorePools::Dots = MakePool<DecoratorObject>(ScorePrefabs::Dot);
ScorePools::Pool<DecoratorObject> ScorePools::Ties = MakePool<DecoratorObject>(ScorePrefabs::Tie);
ScorePools::Pool<DecoratorObject> ScorePools::Slurs = MakePool<DecoratorObject>(ScorePrefabs::Slur);
ScorePools::Pool<NoteObjectAnimatedBody> ScorePools::AnimatedNotesBodies =
    MakePool<NoteObjectAnimatedBody>(ScorePrefabs::AnimatedNotesBodies);

engine::Ref<engine::Transform> ScorePools::poolParent;

// Can be called again at any time: while the parent is alive it returns at once and leaves the
// pools as they are.
void ScorePools::Initialize() {
  if (poolParent) return;
  // The parent comes before the pools, so it is there when they hide their first object.
  poolParent = &engine::GameObject::Create("Pool")->transform();
  ResetPools();
}

// Each line has to repeat the factory and prefab of its definition above. A difference would show
// only after Initialize has run, when the pool starts to make another kind of object.
void ScorePools::ResetPools() {
  StaffObjects = MakePool<StaffObject>(ScorePrefabs::Staff);
  StavesTextures = MakePool<engine::Transform>(ScorePrefabs::StaffTexture);
  MeasureObjects = MakePool<MeasureObject>(ScorePrefabs::Measure);
  SheetBackgrounds = MakePool<engine::Transform>(ScorePrefabs::SheetBackground);
  Texts = MakePool<engine::Transform>(ScorePrefabs::Text);
  Brackets = MakePool<BracketObject>(ScorePrefabs::Bracket);
  PartObjects = MakePool<PartObject>(ScorePrefabs::PartObject);
  Notes = MakePool<NoteObject>(ScorePrefabs::Note);
  Rests = MakePool<NoteObject>(ScorePrefabs::Rest);
  RestQuaverTops = MakePool<engine::Transform>(ScorePrefabs::RestQuaverTops);
  RestQuaverTopsParents = MakeHolderPool();
  ChordNotes = MakePool<NoteObject>(ScorePrefabs::NoteChord);
  MeasureHighlights = MakePool<engine::SpriteRenderer>(ScorePrefabs::MeasureHighlight);
  Clefs = MakePool<ClefObject>(ScorePrefabs::Clef);
  OctaveChanges = MakePool<engine::SpriteRenderer>(ScorePrefabs::OctaveChange);
  Bpms = MakePool<BpmObject>(ScorePrefabs::Bpm);
  TimeSignatures = MakePool<TimeSignatureObject>(ScorePrefabs::TimeSignature);
  KeySignatures = MakePool<KeySignatureObject>(ScorePrefabs::KeySignature);
  KeySignatureSharps = MakePool<KeySignatureDecorator>(ScorePrefabs::KeySignatureSharp);
  KeySignatureFlats = MakePool<KeySignatureDecorator>(ScorePrefabs::KeySignatureFlat);
  KeySignatureNaturals = MakePool<KeySignatureDecorator>(ScorePrefabs::KeySignatureNatural);
  RepeatEndings = MakePool<RepeatEndingObject>(ScorePrefabs::RepeatEnding);
  RepeatSigns = MakePool<RepeatSignObject>(ScorePrefabs::RepeatSign);
  ScoreEndSigns = MakePool<ScoreEndSignObject>(ScorePrefabs::ScoreEndSign);
  SimpleMeasureBars = MakePool<engine::Transform>(ScorePrefabs::MeasureBar);
  // MakePool would be accepted here as well, but its tuplets would have no brackets set.
  Tuplets = MakeTupletPool();
  Beams = MakePool<BeamObject>(ScorePrefabs::Beam);
  LinesBehind = MakePool<engine::Transform>(ScorePrefabs::LineBehind);
  Sharps = MakePool<DecoratorObject>(ScorePrefabs::Sharp);
  Flats = MakePool<DecoratorObject>(ScorePrefabs::Flat);
  Naturals = MakePool<DecoratorObject>(ScorePrefabs::Natural);
  Dots = MakePool<DecoratorObject>(ScorePrefabs::Dot);
  Ties = MakePool<DecoratorObject>(ScorePrefabs::Tie);
  Slurs = MakePool<DecoratorObject>(ScorePrefabs::Slur);
  AnimatedNotesBodies = MakePool<NoteObjectAnimatedBody>(ScorePrefabs::AnimatedNotesBodies);
}

// A null or dead component is passed over. Only the active flag changes: the object stays under
// its present parent, so the code that takes it must attach and place it.
void ScorePools::GenericActivateObjectFunc(engine::Component* object) {
  if (object == nullptr || !object->alive()) return;
  object->gameObject().SetActive(true);
}

// Because the local values stay, the world position changes with the move. An object taken again
// still has its old local scale and rotation, so its user must set them or, as PositionTie does,
// compare them first.
void ScorePools::GenericDeactivateObjectFunc(engine::Component* object) {
  if (object == nullptr || !object->alive()) return;
  object->gameObject().SetActive(false);
  object->transform().SetParent(poolParent.get(), false);
}

// Sweeps both pools together, so a redraw of clefs must have taken its octave signs too before
// this call, or those given back would be hidden.
void ScorePools::DeactivateUnusedClefObjects() {
  Clefs.DeactivateUnusedObjects();
  OctaveChanges.DeactivateUnusedObjects();
}

// Signatures and their three kinds of sign are pooled apart. All four are swept here, since a
// change from sharps to flats leaves unused objects in a pool the new signature does not take
// from.
void ScorePools::DeactivateUnusedKeySignatureObjects() {
  KeySignatures.DeactivateUnusedObjects();
  KeySignatureSharps.DeactivateUnusedObjects();
  KeySignatureFlats.DeactivateUnusedObjects();
  KeySignatureNaturals.DeactivateUnusedObjects();
}

// Covers the accidentals in Sharps, Flats and Naturals; the signs of key signatures have pools of
// their own and are not touched.
void ScorePools::DisableUnusedAlterObjects() {
  Sharps.DeactivateUnusedObjects();
  Flats.DeactivateUnusedObjects();
  Naturals.DeactivateUnusedObjects();
}

// Belongs after the drawing of everything but arcs. Ties and slurs are left out because their pass
// follows the layout: a piece given back by a redrawn note would otherwise be hidden before that
// pass could take it again.
void ScorePools::DisableUnusedObjectsExceptTiesAndSlurs() {
  StaffObjects.DeactivateUnusedObjects();
  StavesTextures.DeactivateUnusedObjects();
  MeasureObjects.DeactivateUnusedObjects();
  SheetBackgrounds.DeactivateUnusedObjects();
  Texts.DeactivateUnusedObjects();
  Brackets.DeactivateUnusedObjects();
  PartObjects.DeactivateUnusedObjects();
  Notes.DeactivateUnusedObjects();
  Rests.DeactivateUnusedObjects();
  RestQuaverTops.DeactivateUnusedObjects();
  RestQuaverTopsParents.DeactivateUnusedObjects();
  ChordNotes.DeactivateUnusedObjects();
  MeasureHighlights.DeactivateUnusedObjects();
  // Goes through the group function, so a pool added to that group is swept here too; the same
  // holds for key signatures and accidentals below.
  DeactivateUnusedClefObjects();
  Bpms.DeactivateUnusedObjects();
  TimeSignatures.DeactivateUnusedObjects();
  DeactivateUnusedKeySignatureObjects();
  RepeatEndings.DeactivateUnusedObjects();
  RepeatSigns.DeactivateUnusedObjects();
  ScoreEndSigns.DeactivateUnusedObjects();
  SimpleMeasureBars.DeactivateUnusedObjects();
  Tuplets.DeactivateUnusedObjects();
  Beams.DeactivateUnusedObjects();
  LinesBehind.DeactivateUnusedObjects();
  DisableUnusedAlterObjects();
  Dots.DeactivateUnusedObjects();
  AnimatedNotesBodies.DeactivateUnusedObjects();
}

// Both tie passes end with this call, once their arcs have their pieces. A piece still unused is
// hidden and moved off the note it hung from to the pool parent.
void ScorePools::DisableUnusedTieAndSlurObjects() {
  Ties.DeactivateUnusedObjects();
  Slurs.DeactivateUnusedObjects();
}

}  // namespace melodeck
