/*
 * Builds, refreshes and tears down the drawn form of a score. A full rebuild clears the old sheet,
 * sets up width and configuration, makes the title block and hands every measure to the layout
 * pass as an addition. Smaller changes touch drawn objects in place: new pitches, restored model
 * references, skins, tilt and faces. Staves are numbered once in the score and once among the
 * drawn objects, because hidden parts have no objects, and two index lists translate between them.
 * The setting switches store the new value first, since the redraw that follows reads it back.
 */
#include "sheet/ScoreObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/YieldInstruction.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PartObject.h"
#include "sheet/ScorePools.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/SheetSprites.h"
#include "sheet/StaffObject.h"
#include "sheet/StaffTextureGenerator.h"

namespace melodeck {

namespace {
// Text of nothing but whitespace gives an empty string. For "  Ode " first is 2 and last is 4, so
// 3 characters are kept.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

const std::vector<engine::Ref<StaffObject>>& ScoreObject::StaffObjects() const {
  // The result is a reference, so an undrawn sheet needs an empty list that outlives the call.
  static const std::vector<engine::Ref<StaffObject>> none;
  return staffObjects_ ? *staffObjects_ : none;
}

const std::vector<engine::Ref<PartObject>>& ScoreObject::PartObjects() const {
  static const std::vector<engine::Ref<PartObject>> none;
  return partObjects_ ? *partObjects_ : none;
}

StaffObject& ScoreObject::GetStaff(int staffIndexInScore) const {
  // A hidden staff is listed as -1, which becomes a huge size_t in the cast below and makes at()
  // throw.
  const int objectIndex = staffIndexToStaffObjectIndexList_.at(static_cast<size_t>(staffIndexInScore));
  return *StaffObjects().at(static_cast<size_t>(objectIndex));
}

MeasureObject& ScoreObject::GetMeasure(int staffIndexInScore, int measureIndex) const {
  return *GetStaff(staffIndexInScore).MeasureObjects.at(static_cast<size_t>(measureIndex));
}

NoteObject& ScoreObject::GetNote(int staffIndexInScore, int measureIndex, int noteIndexInMeasure) const {
  return *GetMeasure(staffIndexInScore, measureIndex).NoteObjects.at(static_cast<size_t>(noteIndexInMeasure));
}

NoteObject& ScoreObject::GetNote(int staffIndexInScore, const NoteIndex& noteIndex) const {
  NoteObject& note = GetNote(staffIndexInScore, noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure);
  // -1 names the note itself; other values count from 0 through its chord members, which are kept
  // apart from the measure's own note list.
  if (noteIndex.IndexInChord == -1) return note;
  return *note.ChordNoteObjects.at(static_cast<size_t>(noteIndex.IndexInChord));
}

NoteObject& ScoreObject::GetNote(const GlobalNoteIndex& noteIndex) const {
  return GetNote(noteIndex.StaffIndexInScore, noteIndex.NoteIndexStruct());
}

// Rebuilds both translations from the visibility of the parts. With three staves, the middle one
// in a hidden part, staff to object is {0, -1, 1} and object to staff is {0, 2}. The lists go
// stale when a part is shown or hidden.
void ScoreObject::UpdateStaffObjectIndexLists() {
  staffIndexToStaffObjectIndexList_.clear();
  staffObjectIndexToStaffIndex_.clear();
  int visible = 0;
  for (int s = 0; s < static_cast<int>(Score->AllStaves.size()); ++s) {
    const StaffIndex index = Score->CreateStaffIndex(s);
    if (Score->Parts.at(static_cast<size_t>(index.PartIndex))->IsVisible) {
      staffObjectIndexToStaffIndex_.push_back(s);
      staffIndexToStaffObjectIndexList_.push_back(visible++);
    } else {
      staffIndexToStaffObjectIndexList_.push_back(-1);
    }
  }
}

int ScoreObject::VisiblePartCount() const {
  return static_cast<int>(std::count_if(Score->Parts.begin(), Score->Parts.end(), [](const PartPtr& p) { return p->IsVisible; }));
}

PartPtr ScoreObject::PartOfStaffObject(int staffObjectIndex) const {
  // Drawn indexes skip hidden staves, so the index must be turned into a score index before the
  // score is asked.
  const int s = staffObjectIndexToStaffIndex_.at(static_cast<size_t>(staffObjectIndex));
  return Score->Parts.at(static_cast<size_t>(Score->CreateStaffIndex(s).PartIndex));
}

bool ScoreObject::IsFirstStaffOfPart(int staffObjectIndex) const {
  return Score->CreateStaffIndex(staffObjectIndexToStaffIndex_.at(static_cast<size_t>(staffObjectIndex))).StaffIndexInPart == 0;
}

// Returns the sheet to its undrawn state; it can be called when nothing is drawn, as each piece is
// checked first.
void ScoreObject::DestroyScore() {
  if (staffObjects_) {
    for (auto& staff : *staffObjects_) {
      if (staff) staff->DestroyStaff();
    }
  }
  staffObjects_.reset();
  // The saved tie states hold raw pointers to notes of the staves just destroyed, so they must not
  // outlive them.
  tieStates_.clear();
  if (partObjects_) {
    for (auto& part : *partObjects_) {
      if (part) part->DestroyPart();
    }
  }
  partObjects_.reset();
  if (InfoParent) engine::Object::DestroyImmediate(InfoParent.get());
  InfoParent.reset();
  // These point into the title block destroyed above; null makes the title methods skip their work
  // until a new block exists.
  scoreTitle_ = scoreAuthor_ = nullptr;
  infoCollider_ = nullptr;
  infoHeight_ = 0;
}

// Without a template the text pointers stay null and the block's height stays 0. The template must
// have the title as its first child and the author as its second.
void ScoreObject::InstantiateTitleBlock() {
  if (titleBlockTemplate.empty()) return;
  engine::GameObject* block = ScorePrefabs::Instantiate(titleBlockTemplate, &transform());
  InfoParent = block;
  engine::Transform& t = block->transform();
  scoreTitle_ = t.GetChild(0).GetComponent<engine::TextRenderer>();
  scoreAuthor_ = t.GetChild(1).GetComponent<engine::TextRenderer>();
  infoCollider_ = block->GetComponent<engine::BoxCollider2D>();
  scoreTitle_->set_text(Score->Title.value_or(""));
  scoreAuthor_->set_text(Score->Author.value_or(""));
  // Read before the first fit, which overwrites the title's size and both rectangles; later fits
  // start from these values again.
  titleFontSize_ = scoreTitle_->fontSize();
  titleRectHeight_ = scoreTitle_->rectSize().y;
  authorRectHeight_ = scoreAuthor_->rectSize().y;
  FitTitleBlock();
  StartRoutine(SizeInfoColliderLater());
}

// The block's origin lies in the middle of the gap between title and author. With a = 100, s = 20
// and b = 40 the title's centre is at 60, the author's at -30, and the whole height is 160. The
// template heights are lower limits, so short texts do not shrink the block.
void ScoreObject::FitTitleBlock() {
  if (!InfoParent || scoreTitle_ == nullptr || scoreAuthor_ == nullptr) return;
  const float width = std::max(1.0f, SheetConfig.SheetWidth - 2 * SheetConfig.SheetPadding);
  const float smallest = std::min(titleFontSize_, scoreAuthor_->fontSize());
  engine::TextSettings settings = scoreTitle_->settings();
  // Starts from the template's size, not the last fitted one, so that a title made shorter can
  // grow back.
  settings.fontSize = titleFontSize_;
  // The largest size, in steps of one unit, at which the title fits on one line.
  while (settings.fontSize - 1 >= smallest &&
         engine::TextLayout::PreferredSize(scoreTitle_->text(), settings).x > width) {
    settings.fontSize -= 1;
  }
  scoreTitle_->set_fontSize(settings.fontSize);
  const float a = std::max(titleRectHeight_, engine::TextLayout::PreferredSize(scoreTitle_->text(), settings, width).y);
  const float b = std::max(authorRectHeight_, scoreAuthor_->GetPreferredValues(width).y);
  scoreTitle_->set_rectSize({width, a});
  scoreAuthor_->set_rectSize({width, b});
  const float s = SheetConfig.SheetInfoBetweenPadding;
  // Subtracting a and half the gap puts the title's top edge exactly one sheet padding plus the
  // top padding below the sheet's top.
  InfoParent->transform().set_localPosition({0, -SheetConfig.SheetPadding - SheetConfig.SheetInfoTopPadding - a - s / 2, 5});
  infoHeight_ = a + s + b;
  scoreTitle_->transform().set_localPosition({0, a / 2 + s / 2, 0});
  scoreAuthor_->transform().set_localPosition({0, -s / 2 - b / 2, 0});
}

// The collider is sized from the bounds of the rendered text, so the work waits until the end of
// the frame in which the texts were set.
engine::Routine ScoreObject::SizeInfoColliderLater() {
  co_yield engine::WaitForEndOfFrame{};
  SizeInfoCollider();
}

void ScoreObject::SizeInfoCollider() {
  if (scoreTitle_ == nullptr || scoreAuthor_ == nullptr || infoCollider_ == nullptr) return;
  const engine::Vector3 title = scoreTitle_->textBounds().size(), author = scoreAuthor_->textBounds().size();
  const float a = scoreTitle_->rectSize().y, b = scoreAuthor_->rectSize().y;
  float offset = 0, height = 0;
  // An author text without height leaves the box to the title alone: with a = 100, b = 40 and a
  // title 60 high, the offset is 40 and the height 60, before the margin of 60 is added.
  if (author.y <= 0) {
    offset = b / 2 + (a - title.y) / 2;
    height = title.y;
  } else {
    offset = (b - author.y) / 2;
    height = author.y + a + SheetConfig.SheetInfoBetweenPadding;
  }
  infoCollider_->set_offset({0, offset});
  infoCollider_->set_size({std::max(title.x, author.x) + 80, height + 60});
  if (!infoCollider_->enabled()) infoCollider_->set_enabled(true);
}

void ScoreObject::ReloadScore(float replicaWidth) {
  // Outside panoramic mode the width falls back to 2000 on each rebuild, so a caller that wants
  // another width kept must pass it. In panoramic mode -1 leaves the current width.
  if (!ScoreSettings::Active->UsePanoramicMode()) SheetConfig.SheetWidth = 2000;
  if (replicaWidth != -1) SheetConfig.SheetWidth = replicaWidth;
  DestroyScore();
  // Runs after the width is final and before the title block and staff sprite, which read the
  // configuration.
  SheetConfig.Setup();
  DynamicValuesConfig.Parent = &transform();
  // The sheet is centred on x = 0, so a width of 2000 starts the pen at -1000.
  DynamicValuesConfig.Position.x = -SheetConfig.SheetWidth / 2;
  DynamicValuesConfig.DoTiltNotes = ShouldTiltNotes();
  SheetSprites::Load(DynamicValuesConfig.SkinType);
  InstantiateTitleBlock();
  const bool rhythmic = ScoreSettings::Active->UseRhythmicSheet();
  // Each of the two staff styles keeps its own sprite, generated on first use and reused by later
  // rebuilds.
  std::shared_ptr<engine::Sprite>& sprite = rhythmic ? rhythmicStaffSprite : normalStaffSprite;
  if (!sprite) sprite = StaffTextureGenerator::GenerateSprite(SheetConfig, rhythmic);
  staffSprite = sprite;
  std::vector<std::vector<MeasureChange>> changes;
  for (const StaffPtr& staff : Score->AllStaves) {
    // Earlier recorded changes are dropped, since every measure now counts as added. Hidden staves
    // get a list too, because the layout pass expects one per staff of the score.
    staff->Changes().Clear();
    std::vector<MeasureChange> list;
    for (int m = 0; m < static_cast<int>(staff->Measures.size()); ++m) {
      staff->Changes().AddMeasureChange(m, MeasureChangeType::Add);
      list.emplace_back(m, MeasureChangeType::Add);
    }
    changes.push_back(std::move(list));
  }
  ReloadMeasures(changes);
}

void ScoreObject::RemoveAccidentals(MeasureObject& measure) {
  for (auto& note : measure.NoteObjects) {
    if (!note) continue;
    note->DestroyAlter();
    for (auto& member : note->ChordNoteObjects) member->DestroyAlter();
  }
}

// Redraws accidentals in place without flowing the lines again. Each index must exist both in the
// score and on the drawn sheet, or at() throws, possibly after some accidentals are already gone.
void ScoreObject::ReloadMeasurePitches(const std::vector<int>& measureIndexes) {
  if (!staffObjects_) return;
  // Pitches pair ties: the next pass of ties and slurs goes over the whole sheet.
  tieStates_.clear();
  // The old accidentals of all the listed measures go before the first new one is made.
  for (int index : measureIndexes) {
    for (auto& staff : *staffObjects_) RemoveAccidentals(*staff->MeasureObjects.at(static_cast<size_t>(index)));
  }
  for (int index : measureIndexes) {
    for (size_t s = 0; s < staffObjects_->size(); ++s) {
      StaffObject& staff = *(*staffObjects_)[s];
      MeasureObject& measure = *staff.MeasureObjects.at(static_cast<size_t>(index));
      const StaffPtr& model = Score->AllStaves.at(static_cast<size_t>(staffObjectIndexToStaffIndex_.at(s)));
      // Points the drawn measure at the score's current one before the accidentals are read from
      // it.
      measure.Measure = model->Measures.at(static_cast<size_t>(index));
      const engine::Vector3 p = measure.transform().localPosition();
      // A measure's position is its centre, while the pen stands at its left edge: centre 300 and
      // width 200 put the pen at 200.
      DynamicValuesConfig.Position = {p.x - measure.GetActualWidth() / 2, p.y, DynamicValuesConfig.Position.z};
      FiguresInstantiator::ReloadAccidentalsInMeasure(measure);
      measure.MarkForPlacement();
      measure.PositionMeasure(index > 0 ? staff.MeasureObjects.at(static_cast<size_t>(index) - 1).get() : nullptr);
      measure.ApplySkin();
    }
  }
  // Comes after the last measure, when what is still in use is settled.
  ScorePools::LinesBehind.DeactivateUnusedObjects();
  ScorePools::DisableUnusedAlterObjects();
}

// Points drawn measures and notes back at the score's current data in the changed measures,
// without redrawing. Returns at once if no staff has recorded changes.
void ScoreObject::RestoreNoteReferences() {
  if (!staffObjects_) return;
  bool anyChanges = false;
  for (const StaffPtr& staff : Score->AllStaves) anyChanges = anyChanges || staff->Changes().HasChanges();
  if (!anyChanges) return;
  const auto changed = Score->CalculateChangedMeasureIndexes();
  for (size_t s = 0; s < staffObjects_->size(); ++s) {
    const int staffIndex = staffObjectIndexToStaffIndex_.at(s);
    const Staff& staff = *Score->AllStaves.at(static_cast<size_t>(staffIndex));
    StaffObject& object = *(*staffObjects_)[s];
    for (int m : changed.at(static_cast<size_t>(staffIndex))) {
      // The score and the drawn sheet may hold different numbers of measures here, so indexes
      // outside either are skipped.
      if (m < 0 || static_cast<size_t>(m) >= object.MeasureObjects.size() || static_cast<size_t>(m) >= staff.Measures.size()) continue;
      MeasureObject& measure = *object.MeasureObjects[static_cast<size_t>(m)];
      measure.Measure = staff.Measures[static_cast<size_t>(m)];
      for (auto& note : measure.NoteObjects) {
        for (int k = 0; k < note->GetNoteObjectCount(); ++k) {
          NoteObject& one = *note->GetNoteObject(k);
          // A drawn note whose index no longer exists in the staff keeps its old reference.
          if (staff.IsNoteIndexValid(one.NoteIndex.NoteIndexStruct())) one.Note = staff[one.NoteIndex.NoteIndexStruct()];
        }
      }
    }
  }
}

bool ScoreObject::ShouldTiltNotes() { return !ScoreSettings::Active->UseNoteFaces(); }

void ScoreObject::SetEnabledNoteColors(bool isEnabled) {
  if (ScoreSettings::Active->UseNoteColors() == isEnabled) return;
  ScoreSettings::Active->SetUseNoteColors(isEnabled);
  ReSkinSheet();
  // Ties and slurs are not reached by the walk over the measures, so they are recoloured
  // separately.
  UpdateColorOfAllTies();
}

void ScoreObject::SetEnabledNoteFaces(bool isEnabled) {
  if (ScoreSettings::Active->UseNoteFaces() == isEnabled) return;
  ScoreSettings::Active->SetUseNoteFaces(isEnabled);
  // Must follow the stored setting and precede the tilting: notes are tilted exactly when faces
  // are off.
  DynamicValuesConfig.DoTiltNotes = ShouldTiltNotes();
  ReTiltNotes();
  ResetNoteFaces();
}

void ScoreObject::SetEnabledNoteAnimations(bool isEnabled) {
  if (ScoreSettings::Active->UseNoteAnimations() == isEnabled) return;
  ScoreSettings::Active->SetUseNoteAnimations(isEnabled);
  ResetNoteFaces();
}

void ScoreObject::SetEnabledRhythmicSheet(bool isEnabled) {
  if (ScoreSettings::Active->UseRhythmicSheet() == isEnabled) return;
  ScoreSettings::Active->SetUseRhythmicSheet(isEnabled);
  // The two styles use different staff sprites, so the sheet is rebuilt rather than given a new
  // skin.
  ReloadScore(-1);
}

void ScoreObject::SetPanoramicMode(bool isEnabled) {
  if (ScoreSettings::Active->UsePanoramicMode() == isEnabled) return;
  ScoreSettings::Active->SetUsePanoramicMode(isEnabled);
  ReloadScore(-1);
}

void ScoreObject::ReSkinSheet() {
  for (const auto& staff : StaffObjects()) {
    for (auto& measure : staff->MeasureObjects) measure->ApplySkin();
  }
}

void ScoreObject::ReTiltNotes() {
  const engine::Quaternion rotation = DynamicValuesConfig.DoTiltNotes ? SheetConfig.NoteTiltRotation() : engine::Quaternion::identity();
  for (const auto& staff : StaffObjects()) {
    for (auto& measure : staff->MeasureObjects) {
      for (auto& note : measure->NoteObjects) note->TiltNote(rotation);
    }
  }
}

void ScoreObject::ResetNoteFaces() {
  for (const auto& staff : StaffObjects()) {
    for (auto& measure : staff->MeasureObjects) measure->SetNoteFaces();
  }
  // Waits until every measure has set its faces, so that bodies still needed are not counted as
  // unused.
  ScorePools::AnimatedNotesBodies.DeactivateUnusedObjects();
}

// Takes the background's scale as its size: centre (0, -500) and scale 2000 by 1000 give a corner
// at (-1000, -1000). Without a background the rectangle is empty.
engine::Rect ScoreObject::GetSheetBounds() const {
  if (!SheetBackgroundTransform) return {};
  const engine::Vector3 p = SheetBackgroundTransform->position(), s = SheetBackgroundTransform->lossyScale();
  return {p.x - s.x / 2, p.y - s.y / 2, s.x, s.y};
}

void ScoreObject::UpdateScoreInfo(const std::string& scoreTitleText, const std::string& scoreAuthorText, const std::string& hexcolor) {
  Score->Title = Trimmed(scoreTitleText);
  Score->Author = Trimmed(scoreAuthorText);
  Score->HexColor = hexcolor;
  if (scoreTitle_ != nullptr) scoreTitle_->set_text(*Score->Title);
  if (scoreAuthor_ != nullptr) scoreAuthor_->set_text(*Score->Author);
  if (!InfoParent) return;
  // The old height is saved because the fit overwrites it.
  const float height = infoHeight_;
  FitTitleBlock();
  // A block that gained or lost a line moves the staves: the sheet is laid out again.
  if (infoHeight_ != height && staffObjects_) {
    // Passes the current width outside panoramic mode, where -1 would reset it to 2000. The
    // rebuild makes a new title block and starts its collider routine itself, hence the return.
    ReloadScore(ScoreSettings::Active->UsePanoramicMode() ? -1.0f : SheetConfig.SheetWidth);
    return;
  }
  StartRoutine(SizeInfoColliderLater());
}

void ScoreObject::GetScoreInfo(std::string& title, std::string& author, std::string& hexColor) const {
  // The drawn texts win over the score's; without a title block the score answers, with empty
  // strings for unset values.
  title = scoreTitle_ != nullptr ? scoreTitle_->text() : Score->Title.value_or("");
  author = scoreAuthor_ != nullptr ? scoreAuthor_->text() : Score->Author.value_or("");
  hexColor = Score->HexColor.value_or("");
}

float ScoreObject::CalculateWidestPartName(int indexOfMeasureLine) const {
  const auto& parts = PartObjects();
  const int visible = VisiblePartCount();
  float widest = 0;
  for (int k = 0; k < visible; ++k) {
    const size_t i = static_cast<size_t>(visible) * static_cast<size_t>(indexOfMeasureLine) + static_cast<size_t>(k);
    if (i < parts.size() && parts[i]) widest = std::max(widest, parts[i]->GetPreferredWidth());
  }
  return widest * SheetConfig.PartNameTextScale;
}

}  // namespace melodeck
