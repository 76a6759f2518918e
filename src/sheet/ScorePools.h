#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "functional/ObjectPool.h"

namespace melodeck {

class BeamObject;
class BpmObject;
class BracketObject;
class ClefObject;
class DecoratorObject;
class KeySignatureDecorator;
class KeySignatureObject;
class MeasureObject;
class NoteObject;
class NoteObjectAnimatedBody;
class PartObject;
class RepeatEndingObject;
class RepeatSignObject;
class ScoreEndSignObject;
class StaffObject;
class TimeSignatureObject;
class TupletObject;

// The object pools of the drawn sheet. Pools hold checked handles: objects destroyed with their
// scene are never touched again, and the next Initialize in a new scene starts empty pools.
// Hidden objects wait under the scene object "Pool".
class ScorePools {
 public:
  template <class T>
  using Pool = Functional::ObjectPool<engine::Ref<T>>;

  static Pool<StaffObject> StaffObjects;
  static Pool<engine::Transform> StavesTextures;
  static Pool<MeasureObject> MeasureObjects;
  static Pool<engine::Transform> SheetBackgrounds;
  static Pool<engine::Transform> Texts;
  static Pool<BracketObject> Brackets;
  static Pool<PartObject> PartObjects;
  static Pool<NoteObject> Notes;
  static Pool<NoteObject> Rests;
  static Pool<engine::Transform> RestQuaverTops;
  static Pool<engine::Transform> RestQuaverTopsParents;
  static Pool<NoteObject> ChordNotes;
  static Pool<engine::SpriteRenderer> MeasureHighlights;
  static Pool<ClefObject> Clefs;
  static Pool<engine::SpriteRenderer> OctaveChanges;
  static Pool<BpmObject> Bpms;
  static Pool<TimeSignatureObject> TimeSignatures;
  static Pool<KeySignatureObject> KeySignatures;
  static Pool<KeySignatureDecorator> KeySignatureSharps;
  static Pool<KeySignatureDecorator> KeySignatureFlats;
  static Pool<KeySignatureDecorator> KeySignatureNaturals;
  static Pool<RepeatEndingObject> RepeatEndings;
  static Pool<RepeatSignObject> RepeatSigns;
  static Pool<ScoreEndSignObject> ScoreEndSigns;
  static Pool<engine::Transform> SimpleMeasureBars;
  static Pool<TupletObject> Tuplets;
  static Pool<BeamObject> Beams;
  static Pool<engine::Transform> LinesBehind;
  static Pool<DecoratorObject> Sharps;
  static Pool<DecoratorObject> Flats;
  static Pool<DecoratorObject> Naturals;
  static Pool<DecoratorObject> Dots;
  static Pool<DecoratorObject> Ties;
  static Pool<DecoratorObject> Slurs;
  static Pool<NoteObjectAnimatedBody> AnimatedNotesBodies;

  // The parent of hidden pooled objects; dead once its scene has ended.
  static engine::Ref<engine::Transform> poolParent;

  // Makes "Pool" and fresh pools when there is no live "Pool" (first use, or a new scene).
  static void Initialize();
  // Replaces every pool by an empty one; what the old pools held is dropped untouched.
  static void ResetPools();

  static void DisableUnusedObjectsExceptTiesAndSlurs();
  static void DeactivateUnusedClefObjects();
  static void DeactivateUnusedKeySignatureObjects();
  static void DisableUnusedAlterObjects();
  static void DisableUnusedTieAndSlurObjects();

  // Takes an object for a redraw (GetWithoutActivating), passing over any that died.
  template <class T>
  [[nodiscard]] static T* Take(Pool<T>& pool) {
    for (;;) {
      engine::Ref<T> ref = pool.GetWithoutActivating();
      if (ref) return ref.get();
    }
  }
  // Gives an object back for the redraw's sweep (AddWithoutDeactivating).
  template <class T>
  static void Give(Pool<T>& pool, T* object) {
    if (object != nullptr) pool.AddWithoutDeactivating(engine::Ref<T>(object));
  }
  template <class T>
  static void Give(Pool<T>& pool, const engine::Ref<T>& object) {
    if (object) pool.AddWithoutDeactivating(object);
  }

  // The pool callbacks: show the object; hide it and move it under "Pool" keeping its local values.
  static void GenericActivateObjectFunc(engine::Component* object);
  static void GenericDeactivateObjectFunc(engine::Component* object);
};

}  // namespace melodeck
