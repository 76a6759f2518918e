#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "score/Measure.h"
#include "score/NoteSequenceType.h"
#include "score/Pitch.h"
#include "sheet/DecoratorType.h"
#include "sheet/SheetSkinType.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace melodeck {

class BeamObject;
class DecoratorObject;
class DraggableMenuDecorator;
class DynamicValuesConfig;
class MeasureObject;
class NoteObject;
class SheetConfig;
class SheetSkinner;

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

  // ---- The figure library and its drag copies (FiguresMenu.cpp) ----
  static constexpr const char* kMenuFiguresTag = "Menu Figures";
  // One figure per type into the library's content, a separator before the first rest figure.
  static void CreateNotesInMenu(const std::vector<NoteSequenceType>& notesType, engine::Transform& parent,
                                const SheetConfig& sheetConfig, DynamicValuesConfig& dynamicConfig);
  // A separator, then one figure per type; ties have no figure.
  static void CreateDecoratorsInMenu(const std::vector<DecoratorType>& decoratorTypes, engine::Transform& parent,
                                     DynamicValuesConfig& config);
  static engine::GameObject* CreateSeparatorInMenu(engine::Transform& parent);
  // Greys out (30 %) and makes inert the listed library decorators, or restores them.
  static void SetEnabledMenuDecorators(engine::Transform& parent, const std::set<DecoratorType>& decoratorsToDisable,
                                       bool isEnabled);
  static NoteObject* CreateNoteForDraggableNoteGroup(const Note& sourceNote, engine::Transform* parent,
                                                     engine::Vector3 localPosition, engine::Vector3 localScale,
                                                     const SheetConfig& sheetConfig, DynamicValuesConfig& dynamicConfig,
                                                     int layer, const std::string& tag);
  static NoteObject* CopyNote(const Note& noteToCopy, engine::Transform* parent, engine::Vector3 scale,
                              const SheetSkinner& skinner, SheetSkinType skinType);
  // timeSignature none means 4/4.
  static void SetupBeamsInDraggableNoteGroup(const NoteObjects& noteObjects, const SheetSkinner& skinner, int layer,
                                             const std::string& tag, engine::Transform* parent,
                                             bool replaceSpriteRenderers,
                                             const std::optional<TimeSignature>& timeSignature);
  static void SetupTupletsInDraggableNoteGroup(const NoteObjects& noteObjects, const SheetSkinner& skinner, int layer,
                                               const std::string& tag, engine::Transform* parent,
                                               bool replaceSpriteRenderers);
  static DraggableMenuDecorator* CreateDraggableDecorator(DecoratorType type, const std::string& name,
                                                          engine::Transform* parent, const SheetSkinner& skinner,
                                                          engine::Vector3 position, engine::Vector3 scale, int layer,
                                                          const std::string& tag);
  // Throws std::invalid_argument for a type without a pool (a tie).
  static DecoratorObject* CreateDecoratorObject(DecoratorType type, const SheetSkinner& skinner,
                                                engine::Transform* parent, engine::Vector3 position,
                                                engine::Vector3 scale, int layer, const std::string& tag);
  static engine::Image* ReplaceSpriteRendererWithImage(engine::SpriteRenderer& spriteRenderer);
  static void ReplaceSpriteRenderersWithImages_InChildren(engine::GameObject& object);
  static void ReplaceSpriteRenderersWithImages_Note(NoteObject& noteObj);
  static void ReplaceSpriteRenderersWithImages_Beam(BeamObject& beamObj);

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
