#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "score/Measure.h"
#include "score/Pitch.h"
#include "sheet/DecoratorType.h"

namespace melodeck {

class DynamicValuesConfig;
class MeasureObject;
class NoteObject;
class SheetConfig;

// Turns the notes of a measure into drawn figures (notes, rests, chords with accidentals, dots,
// ledger lines, rest flags, stems, beams and tuplet signs) and places them.
class FiguresInstantiator {
 public:
  using NoteObjects = std::vector<engine::Ref<NoteObject>>;
  // The accidental memory of a measure: the alteration in force per octave and step.
  using AlterMemory = std::unordered_map<int, int>;

  static constexpr float kStemLength = 2.66f;
  static constexpr float kRestFlagSpacing = 0.23f;
  static constexpr int kDraggedDepth = 100;

  [[nodiscard]] static NoteObjects InstantiateNotesInMeasure(MeasureObject& measureObj, int measureIndex,
                                                             const SheetConfig& sheetConfig, DynamicValuesConfig& config);
  static void PositionNotesInMeasure(MeasureObject& measureObj, const std::vector<float>& noteOffsetsInY,
                                     const SheetConfig& sheetConfig, DynamicValuesConfig& config);
  static void ReloadAccidentalsInMeasure(MeasureObject& measureObj);
  [[nodiscard]] static AlterMemory CreatePreviousAlterForPitchDictionary(const Measure& measure);
  // The alteration in force before a note of this pitch; the memory then holds the pitch's own.
  static int CalculateLastAlterForPitch(const Measure& measure, AlterMemory& memory, const Pitch& pitch);
  [[nodiscard]] static float CalculateRestPosition(NoteObject& restObj, float heightOfNoteSpots, float noteScale);
  static void placeLinesBehindNotes(NoteObject& noteObj, float noteObjLocalPositionY, const SheetConfig& sheetConfig,
                                    const DynamicValuesConfig& config);
  [[nodiscard]] static float CalculateNoteDotPositionY(const NoteObject& noteObj, const SheetConfig& sheetConfig,
                                                       bool shouldPositionBelowNote);
  static float CalculateAndSetChordNotesDotsPositions(NoteObject& noteObj, const SheetConfig& sheetConfig, bool dotAlwaysAboveNote,
                                                      bool calculatePositionForOneNote, int indexToReturn);
  static void CalculateValuesForDotOffsetX(NoteObject& noteObj, const SheetConfig& sheetConfig, bool dotAlwaysAboveNote,
                                           float& dotOffsetForBaseNotes, float& dotOffsetForMovedNotes);
  static void CalculateRestQuaverPosition(NoteObject& restObj, float heightOfNoteSpots, float noteScale, float xOffset);
  static void ScaleRest(NoteObject& restObj);
  [[nodiscard]] static float CalculateScaleRest(const Note& note);
  // By the alteration's sign: flat below 0, natural at 0, sharp above.
  [[nodiscard]] static DecoratorType AlterToDecoratorType(int alter);
  // Draws the renderers of an object and its children above the sheet (copies being dragged).
  static void IncreaseSpriteRenderersDepth(engine::GameObject& object);

 private:
  static NoteObject* InstantiateNote(engine::Transform* parent, const NotePtr& note, int staff, int measure, int noteIndex,
                                     int indexInChord, int previousAlter, const SheetConfig& sheetConfig);
  static void CreateAlterSignForNote(NoteObject& note, int alter);
  static void PositionNote(NoteObject& note, engine::Vector3 localPosition, const SheetConfig& sheetConfig,
                           const DynamicValuesConfig& config, bool shouldSetInverted);
  static void InstantiateRestQuaver(NoteObject& rest);
  static void CreateAndDeleteSingleLinesBehindNotes(NoteObject& figure, float y, float d, int n, const SheetConfig& sheetConfig);
  static int SweepChordNotesBeyondEdges(NoteObject& chord, int start, int step, int limit, const SheetConfig& sheetConfig);
  static void InstantiateExtraLines(NoteObject& figure, int n, const SheetConfig& sheetConfig);
  static void DestroyExtraLines(NoteObject& figure, int n);
  static void PositionExtraLines(NoteObject& figure, int k, bool above, const SheetConfig& sheetConfig);
};

}  // namespace melodeck
