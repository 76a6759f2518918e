/*
 * Turns random draws into simulated mouse clicks on the notes and measures of a drawn score.
 * GetNextAction asks the walker for one action, and the walker calls back into ChooseCompound for
 * a compound action. ChooseCompound draws an action type and, for a press, asks RandomScreenPoint
 * for a place to click. That search draws a staff and then an element within it, projects its
 * world position to the screen and tries again while the point lies outside. The draws share one
 * random source, so adding, dropping or reordering a draw changes the whole sequence that follows
 * for a given seed.
 */
#include "devtools/SheetActionGenerator.h"

#include <algorithm>

#include "devtools/input/SimulatedActions.h"
#include "devtools/input/SimulatedCompoundActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "functional/RandomSource.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/StaffObject.h"

namespace melodeck {

namespace {

// One idle frame, for a press that found nothing to aim at.
class IdleCompoundAction final : public ISimulatedCompoundAction {
 public:
  [[nodiscard]] SimulatedActionWalk Walk() const override {
    std::vector<std::unique_ptr<ISimulatedAction>> actions;
    actions.push_back(std::make_unique<DoNothingAction>());
    return SimulatedActionWalk::Of(std::move(actions));
  }
};

template <class T>
T* RandomOf(const std::vector<T*>& items, Functional::RandomSource& random) {
  // An empty list gives null without using up a draw. Otherwise the upper bound passed to Range
  // must be exclusive: for 3 items, Range(0, 3) has to give 0, 1 or 2.
  if (items.empty()) return nullptr;
  return items[static_cast<size_t>(random.Range(0, static_cast<int>(items.size())))];
}

// References to destroyed notes may still be in the list, so a measure holding nothing but dead
// ones counts as having no notes.
bool HasNotes(const MeasureObject& measure) {
  return std::any_of(measure.NoteObjects.begin(), measure.NoteObjects.end(), [](const auto& note) { return note.alive(); });
}

// With withNotes set, each measure returned has at least one live note, so a caller can go on to
// draw a note without handling an empty measure.
std::vector<MeasureObject*> MeasuresOf(const StaffObject& staff, bool withNotes) {
  std::vector<MeasureObject*> measures;
  for (const auto& measure : staff.MeasureObjects) {
    if (measure.alive() && (!withNotes || HasNotes(*measure))) measures.push_back(measure.get());
  }
  return measures;
}

SheetActions* FindSheetActions() { return engine::GameObject::FindObjectOfType<SheetActions>(); }

}  // namespace

const std::map<SheetActionGenerator::SheetActionType, std::vector<SheetActionGenerator::PointerHitType>>&
SheetActionGenerator::objectsValidForAction() {
  // Built once, at the first call. A type without a row here gives no compound action in
  // ChooseCompound.
  static const std::map<SheetActionType, std::vector<PointerHitType>> table = {
      {SheetActionType::Press, {PointerHitType::SheetNote, PointerHitType::SheetMeasure}},
      {SheetActionType::Drag,
       {PointerHitType::SheetNote, PointerHitType::SheetNothing, PointerHitType::PlayStartEndMarker,
        PointerHitType::SheetBeam, PointerHitType::SheetRepeatEnding, PointerHitType::SheetRepeatSign}},
  };
  return table;
}

SheetActionGenerator::SheetActionGenerator(Functional::RandomSource& random) : random_(random) {
  possibleActions_ = {SheetActionType::Press};
  // The two lists must keep the same order: a type's index in one is the index of its partner in
  // the other.
  downActions_ = {SheetActionType::CtrlDown, SheetActionType::ShiftDown};
  upActions_ = {SheetActionType::CtrlUp, SheetActionType::ShiftUp};
  // Without a SheetActions in the scene both references stay unset, which RandomScreenPoint checks
  // before it uses them.
  if (SheetActions* actions = FindSheetActions()) {
    sheetActions_ = actions;
    scoreObject_ = actions->scoreObject;
  }
}

// Delegates for the action lists. The scene search runs there too, and the objects given here then
// replace whatever it found.
SheetActionGenerator::SheetActionGenerator(Functional::RandomSource& random, ScoreObject& scoreObject,
                                           SheetActions& sheetActions)
    : SheetActionGenerator(random) {
  scoreObject_ = &scoreObject;
  sheetActions_ = &sheetActions;
}

std::unique_ptr<ISimulatedAction> SheetActionGenerator::GetNextAction() {
  return activeActions_.Next([this] { return ChooseCompound(); });
}

std::shared_ptr<const ISimulatedCompoundAction> SheetActionGenerator::ChooseCompound() {
  const SheetActionType type =
      possibleActions_[static_cast<size_t>(random_.Range(0, static_cast<int>(possibleActions_.size())))];
  // The pairs exchange as in the weighted generators; Press has no pair.
  const auto swap = [this, type](const std::vector<SheetActionType>& from, const std::vector<SheetActionType>& to) {
    // For example, CtrlDown is at index 0 of downActions_, so it is removed from the possible
    // actions and CtrlUp, at index 0 of upActions_, is appended. A release can thus be drawn only
    // after its press.
    auto it = std::find(from.begin(), from.end(), type);
    if (it == from.end()) return false;
    std::erase(possibleActions_, type);
    possibleActions_.push_back(to[static_cast<size_t>(it - from.begin())]);
    return true;
  };
  if (!swap(downActions_, upActions_)) swap(upActions_, downActions_);

  // Types other than Press end here with null, after their exchange above has already taken
  // effect.
  const auto row = objectsValidForAction().find(type);
  if (row == objectsValidForAction().end() || type != SheetActionType::Press) return nullptr;
  const std::vector<PointerHitType>& targets = row->second;
  const PointerHitType target = targets[static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())))];
  const std::optional<engine::Vector2> position = RandomScreenPoint(target);
  // An idle frame takes the place of the click, so a failed search still yields an action to hand
  // out.
  if (!position) return std::make_shared<IdleCompoundAction>();
  return std::make_shared<MouseClickAtPosAction>(0, *position, 0);
}

std::optional<engine::Vector2> SheetActionGenerator::RandomScreenPoint(PointerHitType target) {
  if (target != PointerHitType::SheetNote && target != PointerHitType::SheetMeasure) return engine::Vector2(0, 0);
  // Checked once before the loop, because the attempts below dereference all three without a
  // further check.
  if (!scoreObject_.alive() || !sheetActions_.alive() || !sheetActions_->pointerHitCalculator.alive()) return std::nullopt;
  for (int attempt = 0; attempt < kMaxScreenPointTries; ++attempt) {
    const std::optional<engine::Vector3> world =
        target == PointerHitType::SheetNote ? RandomNotePosition() : RandomMeasurePosition();
    // Nothing fit exists in the whole score, and the loop does not change the score, so further
    // attempts would be pointless. An element that is merely off screen leads to another draw
    // instead.
    if (!world) return std::nullopt;
    // The element's own z is replaced by 0 before the projection.
    const engine::Vector3 screen =
        sheetActions_->pointerHitCalculator->WorldToScreenPosition({world->x, world->y, 0});
    if (IsOnScreen(screen)) return engine::Vector2(screen.x, screen.y);
  }
  return std::nullopt;
}

// Staff, measure and note are drawn in turn, so the chance is not even across notes. In a staff
// with one measure of 1 note and another of 4, the lone note comes up half the time and each of
// the others one time in eight.
std::optional<engine::Vector3> SheetActionGenerator::RandomNotePosition() {
  std::vector<StaffObject*> staves;
  for (const auto& staff : scoreObject_->StaffObjects()) {
    if (staff.alive() && !MeasuresOf(*staff, true).empty()) staves.push_back(staff.get());
  }
  StaffObject* staff = RandomOf(staves, random_);
  if (staff == nullptr) return std::nullopt;
  // The staff was kept because it has a measure with a live note, so neither this draw nor the
  // note draw below can come back null.
  MeasureObject* measure = RandomOf(MeasuresOf(*staff, true), random_);
  std::vector<NoteObject*> notes;
  for (const auto& note : measure->NoteObjects) {
    if (note.alive()) notes.push_back(note.get());
  }
  return RandomOf(notes, random_)->transform().position();
}

// Works like RandomNotePosition but stops at the measure, and accepts measures without notes.
std::optional<engine::Vector3> SheetActionGenerator::RandomMeasurePosition() {
  std::vector<StaffObject*> staves;
  for (const auto& staff : scoreObject_->StaffObjects()) {
    if (staff.alive() && !MeasuresOf(*staff, false).empty()) staves.push_back(staff.get());
  }
  StaffObject* staff = RandomOf(staves, random_);
  if (staff == nullptr) return std::nullopt;
  return RandomOf(MeasuresOf(*staff, false), random_)->transform().position();
}

// The edges count as on screen: with a width of 800, both x = 0 and x = 800 pass.
bool SheetActionGenerator::IsOnScreen(engine::Vector3 screen) {
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  return screen.x >= 0 && screen.x <= width && screen.y >= 0 && screen.y <= height;
}

}  // namespace melodeck
