/*
 * Flattens compounds into single actions: a request resumes the walk in progress, then starts
 * further walks until one yields an action or `choose` returns null.
 */
#include "devtools/simulation/CompoundWalker.h"

#include "devtools/input/SimulatedActions.h"

namespace melodeck {

std::unique_ptr<ISimulatedAction> CompoundWalker::Next(const ChooseCompound& choose) {
  for (;;) {
    if (activeActions_) {
      if (auto action = activeActions_->Next()) return action;
      // The walk goes before the compound it may refer to.
      activeActions_.reset();
      activeCompound_.reset();
    }
    activeCompound_ = choose();
    if (!activeCompound_) return std::make_unique<DoNothingAction>();
    activeActions_.emplace(activeCompound_->Walk());
  }
}

}  // namespace melodeck
