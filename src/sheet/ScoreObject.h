#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextRenderer.h"
#include "functional/ObjectPool.h"
#include "score/Score.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/SheetConfig.h"

namespace melodeck {

class DecoratorObject;
class MeasureObject;
class NoteObject;
class PartObject;
class StaffObject;

// A change list that does not fit the score or the drawn sheet; nothing was redrawn.
class InconsistentMeasureChangesException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The drawn sheet of one score: a staff object per staff of a visible part with its measures,
// part names at the start of every line, the title block, the paper and the ties and slurs.
// A redraw after an edit rebuilds only the changed measure columns, reuses every other drawn
// measure and flows all lines again.
class ScoreObject : public engine::Component {
 public:
  using Column = std::vector<MeasureObject*>;

  // Resource path of the title and author block; empty draws none.
  std::string titleBlockTemplate;
  melodeck::SheetConfig SheetConfig;
  melodeck::DynamicValuesConfig DynamicValuesConfig;
  ScorePtr Score;
  engine::Ref<engine::GameObject> InfoParent;
  engine::Ref<engine::Transform> SheetBackgroundTransform;
  // Called after every layout pass, once ties and slurs are drawn.
  std::function<void()> OnScoreReload;
  std::shared_ptr<engine::Sprite> normalStaffSprite;
  std::shared_ptr<engine::Sprite> rhythmicStaffSprite;
  std::shared_ptr<engine::Sprite> staffSprite;

  // Full rebuild; -1 keeps the configured width.
  void ReloadScore(float replicaWidth = -1);
  // The layout pass: one sorted list of measure changes per staff of the score (hidden ones too).
  // Throws InconsistentMeasureChangesException, before anything changes, for a list that does
  // not fit the score and the drawn sheet.
  void ReloadMeasures(const std::vector<std::vector<MeasureChange>>& measureChangesPerStaff);
  void ReloadMeasurePitches(const std::vector<int>& measureIndexes);
  void RestoreNoteReferences();
  void UpdateStaffObjectIndexLists();
  void DestroyScore();

  // Indexers by staff index in the score; a hidden staff has no object (std::out_of_range).
  [[nodiscard]] StaffObject& GetStaff(int staffIndexInScore) const;
  [[nodiscard]] MeasureObject& GetMeasure(int staffIndexInScore, int measureIndex) const;
  [[nodiscard]] NoteObject& GetNote(int staffIndexInScore, int measureIndex, int noteIndexInMeasure) const;
  [[nodiscard]] NoteObject& GetNote(int staffIndexInScore, const NoteIndex& noteIndex) const;
  [[nodiscard]] NoteObject& GetNote(const GlobalNoteIndex& noteIndex) const;

  [[nodiscard]] const std::vector<engine::Ref<StaffObject>>& StaffObjects() const;
  [[nodiscard]] const std::vector<engine::Ref<PartObject>>& PartObjects() const;
  [[nodiscard]] bool IsDrawn() const { return staffObjects_.has_value(); }
  [[nodiscard]] const std::vector<int>& StaffIndexToStaffObjectIndexList() const { return staffIndexToStaffObjectIndexList_; }
  [[nodiscard]] const std::vector<int>& StaffObjectIndexToStaffIndex() const { return staffObjectIndexToStaffIndex_; }

  void SetEnabledNoteColors(bool isEnabled);
  void SetEnabledNoteFaces(bool isEnabled);
  void SetEnabledNoteAnimations(bool isEnabled);
  void SetEnabledRhythmicSheet(bool isEnabled);
  void SetPanoramicMode(bool isEnabled);
  [[nodiscard]] static bool ShouldTiltNotes();
  void ReSkinSheet();
  void ReTiltNotes();
  void ResetNoteFaces();

  // World rectangle of the paper.
  [[nodiscard]] engine::Rect GetSheetBounds() const;
  void UpdateScoreInfo(const std::string& scoreTitleText, const std::string& scoreAuthorText, const std::string& hexcolor);
  void GetScoreInfo(std::string& scoreTitle, std::string& scoreAuthor, std::string& hexColor) const;
  // What the title block's collider routine computes from the rendered texts.
  void SizeInfoCollider();

  // Ties and slurs.
  void ProcessAllTiesAndSlurs();
  void UpdateColorOfAllTies();
  std::vector<engine::Ref<DecoratorObject>> CreateTieOrSlurBetween(int staffIndexInScore, NoteObject& noteObj1,
                                                                   NoteObject& noteObj2,
                                                                   Functional::ObjectPool<engine::Ref<DecoratorObject>>& pool,
                                                                   std::optional<engine::Color> color = std::nullopt);
  // The widest part-name text of a measure line, times the part-name text scale.
  [[nodiscard]] float CalculateWidestPartName(int indexOfMeasureLine) const;
  // World x where an arc continued onto the measure line holding `measureIndex` starts on
  // `staff`: past the line's clef, signatures and repeat sign, before its notes.
  [[nodiscard]] float ContinuedArcStartX(StaffObject& staff, int measureIndex) const;

 private:
  struct Pass;
  // The per-staff list merged into columns, checked against the score and the drawn sheet.
  [[nodiscard]] std::vector<std::vector<MeasureChange>> ValidatedColumns(
      const std::vector<std::vector<MeasureChange>>& measureChangesPerStaff) const;
  // The first column the layout pass walks: the one that opens the line holding the first change,
  // when the lines before it stand as drawn; 0 for a walk from the first column.
  [[nodiscard]] size_t ResumeColumn(const std::vector<std::vector<engine::Ref<MeasureObject>>>& old,
                                    const std::vector<std::vector<MeasureChange>>& changeColumns, int lastIndex, bool panoramic) const;
  MeasureObject* CreateReloadedMeasure(int measureIndex, MeasureObject* previousMeasureObj, int staffObjectIndex);
  void FixUpColumn(Pass& pass, Column& column);
  bool CreateMissingObjectsForMeasureLine(Pass& pass, Column& column, float& widest, float& available);
  // Moves the pen past a line that stays where it is.
  void SkipLine();
  // Place stretches and places every measure of the line; Move keeps their widths and places
  // in the line and only sets the line's height and index (with its part names and staff lines).
  enum class LinePlacement { Place, Move };
  void StretchAndPositionReloadedMeasuresInLine(int indexOfMeasureLine, int indexOfFirstMeasureInLine, int indexOfLastMeasureInLine,
                                                const std::vector<Column>& columns, double stretchMultiplier, float staffWidth,
                                                float widestPartNameLength, LinePlacement placement = LinePlacement::Place);
  // The lines from column `first` on, kept as they were drawn, moved by whole lines to follow on
  // from the pen, which stands at the start of the pass's current line.
  void MoveKeptLines(Pass& pass, const std::vector<Column>& columns, size_t first, float widest, float available);
  // Gives a measure drawn for another index the index `d`.
  void Renumber(MeasureObject& m, int d);
  void DeleteExcessPartObjects(int lastLine);
  void SetupSheetBackground();
  void InstantiateTitleBlock();
  // Sizes and places the title and author in the sheet's width: a title too wide for one line is
  // drawn smaller, down to the author's size, then wraps; the block grows with its lines.
  void FitTitleBlock();
  engine::Routine SizeInfoColliderLater();
  [[nodiscard]] int VisiblePartCount() const;
  [[nodiscard]] bool IsFirstStaffOfPart(int staffObjectIndex) const;
  [[nodiscard]] PartPtr PartOfStaffObject(int staffObjectIndex) const;
  [[nodiscard]] float AvailableWidth(float widest) const;
  void RemoveAccidentals(MeasureObject& measure);
  // Whether the measures a redraw kept as they were drawn stand where they stood or moved by whole lines.
  enum class KeptLines { Stood, Moved };
  // ProcessAllTiesAndSlurs for a redraw that left the measures before `from` as they were drawn
  // and kept those from `keptFrom` (`oldKeptFrom` before it): arcs are drawn again from `from`
  // until the open ties and slur are those the last pass had there, held by notes before `from`
  // (and, where the kept lines moved, until none is open).
  void ProcessTiesAndSlursFrom(int from, int keptFrom, int oldKeptFrom, KeptLines kept);
  // The notes given new ties or slurs by a limited pass.
  struct Renewed {
    std::vector<NoteObject*> ties, slurs;
  };
  void ProcessMeasureTiesAndSlurs(MeasureObject& measure, NoteObject*& openSlur, Renewed* renewed = nullptr);
  // Whether the open ties and slur before measure `k` of staff object `s`, as the last pass left
  // them, can start a limited pass: held by notes that still start them.
  [[nodiscard]] bool TieStateHolds(size_t s, size_t k) const;
  static void RemoveChordsPitchesFromTieStarters(NoteObject& noteObj, std::vector<NoteObject*>& tieStarters);
  void PositionTie(DecoratorObject& piece, engine::Transform& parent, engine::Vector3 pos, float xScale, float zRotation,
                   bool isInverted, bool alignLeft);
  DecoratorObject* GetSkinnedTieOrSlur(Functional::ObjectPool<engine::Ref<DecoratorObject>>& pool, engine::Color tieOrSlurColor);

  engine::TextRenderer* scoreTitle_ = nullptr;
  engine::TextRenderer* scoreAuthor_ = nullptr;
  engine::BoxCollider2D* infoCollider_ = nullptr;
  float infoHeight_ = 0;
  // The template's title size and text heights, before fitting.
  float titleFontSize_ = 0, titleRectHeight_ = 0, authorRectHeight_ = 0;
  std::optional<std::vector<engine::Ref<StaffObject>>> staffObjects_;
  std::optional<std::vector<engine::Ref<PartObject>>> partObjects_;
  std::vector<int> staffIndexToStaffObjectIndexList_;
  std::vector<int> staffObjectIndexToStaffIndex_;
  std::vector<NoteObject*> tieStarters_;
  // The ties waiting for their end and the open slur before a measure.
  struct TieState {
    std::vector<NoteObject*> starters;
    NoteObject* openSlur = nullptr;
    [[nodiscard]] bool operator==(const TieState&) const = default;
  };
  // Per staff object, the state before each of its measures and after the last, as the last
  // pass of ties and slurs found them; empty when that pass does not stand for the drawn sheet.
  std::vector<std::vector<TieState>> tieStates_;
  // The notes given ties or slurs by the last pass, in the order the pieces were taken.
  std::vector<engine::Ref<NoteObject>> tieAndSlurHolders_;
  size_t holdersWhenExact_ = 0;
  bool drawOnlyBrackets_ = false;
};

}  // namespace melodeck
