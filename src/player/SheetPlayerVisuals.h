#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "player/ISheetPlayerVisuals.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace melodeck {

class MeasureObject;
class NoteObject;
class PlayingMarker;
class ScoreObject;

// The playing cursor, the two range markers and the pulse of played notes on a drawn score.
// The cursor and markers are made under this component's object on the first set-up and live as
// long as it; their positions are world positions taken from the drawn score.
class SheetPlayerVisuals : public engine::Component, public ISheetPlayerVisuals {
 public:
  static constexpr const char* kPlayingStickTemplate = "Sheet/Sheet Prefabs/Playing Stick Prefab";
  static constexpr const char* kPlayingMarkerTemplate = "Sheet/Sheet Prefabs/Playing Stick StartEnd Prefab";
  static constexpr float kPulseScale = 1.3f;
  static constexpr float kPulseDuration = 0.3f;

  // The drawn score; set before the player's first set-up.
  engine::Ref<ScoreObject> scoreObj;

  void SetupPlayingMarkersAndStick() override;
  void HideCursorAndMarkers() override;
  void AnimatePlayedNote(int staffIndexInScore, int measureIndex, int noteIndexInMeasure) override;
  void MovePlayingStick(int staffIndexInScore, int measureIndex, int noteIndexInMeasure, bool isPlaying) override;
  void PositionPlayingMarkers(const PlayingIndexesMultipleStaves& playingIndexes) override;
  void MovePlayingStickStartEnd(const GlobalNoteIndex& start, const GlobalNoteIndex& end) override;
  void KeyboardMeasureStep(int staffIndexInScore, int measureIndex) override;
  [[nodiscard]] GlobalNoteIndex StartNoteIndex() const override;
  [[nodiscard]] GlobalNoteIndex EndNoteIndex() const override;

  // The pulse of one drawn note: its body, or the body's parent for a rest of an eighth or shorter.
  static void AnimatePlayedNoteObj(NoteObject& noteObj);
  // Where the cursor stands for a note: the note's x, the middle of its measure line's system.
  [[nodiscard]] engine::Vector2 PlayingStickPositionOf(const MeasureObject& measureObject, const NoteObject& noteObj) const;

  [[nodiscard]] engine::Transform* PlayingStick() const;
  [[nodiscard]] PlayingMarker* PlayingMarkerStart() const { return playingMarkerStart_.get(); }
  [[nodiscard]] PlayingMarker* PlayingMarkerEnd() const { return playingMarkerEnd_.get(); }

 private:
  void MoveStickTo(engine::Vector2 position, MeasureObject& measureObject, bool isPlaying);
  void CreateCursorAndMarkers();
  // The drawn objects, or none where the drawn score has none (a hidden staff, an index past the end).
  [[nodiscard]] MeasureObject* DrawnMeasure(int staffIndexInScore, int measureIndex) const;
  [[nodiscard]] NoteObject* DrawnNote(const GlobalNoteIndex& noteIndex) const;
  // The marker's note when it is drawn; else the marker keeps its place.
  void PlaceMarker(PlayingMarker& marker, const GlobalNoteIndex& noteIndex) const;

  engine::Ref<engine::SpriteRenderer> playingStick_;
  engine::Ref<PlayingMarker> playingMarkerStart_;
  engine::Ref<PlayingMarker> playingMarkerEnd_;
  engine::Vector2 lastPlayingStickPosition_;
};

}  // namespace melodeck
