#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "score/GlobalNoteIndex.h"
#include "score/Note.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/SheetSkinType.h"

namespace melodeck {

class BeamObject;
class DecoratorObject;
class NoteObjectAnimatedBody;
class SheetSkinner;
class TupletObject;

// The drawn form of one note, rest or chord, and of each note of a chord: a chord's notes are
// note objects of their own in the model's chord order (highest first). A note object is
// inverted when its stem points down.
class NoteObject : public ClickableSheetElement {
 public:
  NotePtr Note;
  GlobalNoteIndex NoteIndex;
  engine::Transform* BodyTransform = nullptr;
  engine::Transform* EyesTransform = nullptr;
  // Rests have no stem.
  engine::Transform* TailTransform = nullptr;
  engine::Transform* TailTopTransform = nullptr;
  engine::BoxCollider2D* ColliderObj = nullptr;
  engine::Ref<NoteObjectAnimatedBody> AnimatedBody;
  engine::Ref<DecoratorObject> Dot;
  engine::Ref<TupletObject> Tuplet;
  std::vector<engine::Ref<engine::Transform>> LinesBehind;
  std::vector<engine::Ref<BeamObject>> Beams;
  engine::Ref<DecoratorObject> Alter;
  std::vector<engine::Ref<DecoratorObject>> Ties;
  std::vector<engine::Ref<DecoratorObject>> Slurs;
  std::vector<engine::Ref<NoteObject>> ChordNoteObjects;
  std::vector<engine::Ref<engine::SpriteRenderer>> RestQuaverTopRenderers;
  bool IsInverted = false;
  SheetSkinType SkinType = SheetSkinType::Small;

  static constexpr float TailTopInPercentage = 0.665f;
  static constexpr float TailDefaultHeight = 4;
  static constexpr float PercentageOfChordNoteBodyUsedToMoveToOtherSideOfStem = 0.85f;
  static constexpr float DefaultColliderSize = 4;
  static constexpr engine::Vector3 defaultTailScale{4, 4, 1};
  static constexpr engine::Vector3 defaultTailPosition{0.38f, 2, 0};
  static constexpr float tailXWhenUp = 0.38f;
  static constexpr float tailXWhenDown = -1.22f;

  engine::SpriteRenderer* bodyRenderer = nullptr;
  engine::SpriteRenderer* eyesRenderer = nullptr;
  engine::SpriteRenderer* tailRenderer = nullptr;
  engine::SpriteRenderer* tailTopRenderer = nullptr;

  NoteObject() { receivesUpdates_ = false; }
  void Awake() override;

  [[nodiscard]] bool IsChord() const { return Note && Note->IsChord(); }
  [[nodiscard]] bool IsNoteInChord() const { return NoteIndex.IndexInChord != -1; }
  [[nodiscard]] bool IsRest() const { return Note && Note->IsRest; }
  [[nodiscard]] int GetNoteObjectCount() const;
  [[nodiscard]] NoteObject* GetNoteObject(int index);
  [[nodiscard]] NoteObject* GetNoteClosestToTailTip();
  [[nodiscard]] NoteObject* GetNoteFarthestFromTailTip();
  void CalculateClosestAndFarthestNoteInChord(NoteObject*& closest, NoteObject*& farthest);
  // (closest local y - farthest local y) / farthest local y scale: negative for stems down.
  float CalculateChordHeight(NoteObject*& closest, NoteObject*& farthest);

  // Sets the stem direction; true when it changed.
  bool SetInverted(bool isInverted);
  // Moves chord seconds (and unisons) to the other side of the stem.
  void PositionChordNotes();
  // Heights in note units, negative for a stem pointing down.
  engine::Vector2 ScaleSimpleTail(float tailHeight, bool isTailTopEnabled);
  engine::Vector2 ScaleChordTail(float tailHeight, bool isTailTopEnabled);

  void SetUpSimpleNoteCollider(float tailHeight);
  void SetUpChordCollider(engine::Vector2 tailScale);
  void SetUpRestCollider();

  void SortChord();
  void SortChordAccordingToNoteIndexes();
  void SwitchBeamsBetweenChordNotes(int firstIndex, int lastIndex);

  void SetNoteFace(bool isFaceActive, bool isAnimationActive, bool isRhythmicNote, bool forceNoteFace);
  void Skin(const SheetSkinner& skinner, SheetSkinType skinType, bool isRhythmicNote);
  void TiltNote(engine::Quaternion rotation);
  void ActOnBecameVisible();
  void ActOnBecameInvisible();

  void DestroyNote();
  void DestroyAlter();
  void DestroyTiesAndSlurs();

  [[nodiscard]] SheetActionsUtils::PointerHitType GetPointerHitType() const override {
    return SheetActionsUtils::PointerHitType::SheetNote;
  }
  void SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) override;

 private:
  void setInvertedNote(bool isInverted);
  void SetNoteFaceOfOne(bool isFaceActive, bool isAnimationActive, bool isRhythmicNote, bool forceNoteFace);
  void DetachAnimatedBody();
  void AfterChordSort(NoteObject* baseBefore);
  [[nodiscard]] bool OnIgnoreRaycastLayer() const;

  static std::vector<int> sortCache;
};

}  // namespace melodeck
