#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "devtools/simulation/CompoundWalker.h"
#include "devtools/simulation/ISimulatedActionGenerator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "sheet/SheetActionsUtils.h"

namespace melodeck {

namespace Functional {
class RandomSource;
}
class ScoreObject;
class SheetActions;

// Clicks random notes and measures of the drawn score that lie on the screen: a move there, a
// press of mouse button 0 and its release. Staves without measures and measures without drawn
// notes are passed over; when nothing fit is on the screen after a bounded search, the generator
// idles for a frame.
class SheetActionGenerator final : public ISimulatedActionGenerator {
 public:
  enum class SheetActionType {
    Press = 0,
    Drag = 1,
    CtrlDown = 2,
    CtrlUp = 3,
    ShiftDown = 4,
    ShiftUp = 5,
    Delete = 6,
    Esc = 7,
    ScrollUp = 8,
    ScrollDown = 9,
    ZoomIn = 10,
    ZoomOut = 11,
    MoveLeft = 12,
    MoveRight = 13,
  };
  using PointerHitType = SheetActionsUtils::PointerHitType;

  // Elements drawn in turn before a search for an on-screen point gives up.
  static constexpr int kMaxScreenPointTries = 64;

  // The targets each action type aims at.
  [[nodiscard]] static const std::map<SheetActionType, std::vector<PointerHitType>>& objectsValidForAction();

  // Finds the scene's SheetActions and takes its drawn score.
  explicit SheetActionGenerator(Functional::RandomSource& random);
  SheetActionGenerator(Functional::RandomSource& random, ScoreObject& scoreObject, SheetActions& sheetActions);

  [[nodiscard]] std::unique_ptr<ISimulatedAction> GetNextAction() override;

  [[nodiscard]] const std::vector<SheetActionType>& possibleActions() const { return possibleActions_; }

 private:
  std::shared_ptr<const ISimulatedCompoundAction> ChooseCompound();
  // A screen point of a random drawn note or measure, or none when no fit element is on screen.
  [[nodiscard]] std::optional<engine::Vector2> RandomScreenPoint(PointerHitType target);
  [[nodiscard]] std::optional<engine::Vector3> RandomNotePosition();
  [[nodiscard]] std::optional<engine::Vector3> RandomMeasurePosition();
  [[nodiscard]] static bool IsOnScreen(engine::Vector3 screen);

  std::vector<SheetActionType> possibleActions_;
  std::vector<SheetActionType> downActions_;
  std::vector<SheetActionType> upActions_;
  engine::Ref<ScoreObject> scoreObject_;
  engine::Ref<SheetActions> sheetActions_;
  CompoundWalker activeActions_;
  Functional::RandomSource& random_;
};

}  // namespace melodeck
