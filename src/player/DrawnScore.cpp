/*
 * Chains a reload callback onto a ScoreObject: the earlier callback runs first, then the
 * subscribers, and the destructor puts the earlier one back while scoreObject_ is set.
 */
#include "player/DrawnScore.h"

#include "sheet/ScoreObject.h"

namespace melodeck {

DrawnScore::DrawnScore(ScoreObject& scoreObject)
    : scoreObject_(&scoreObject), previous_(scoreObject.OnScoreReload) {
  scoreObject.OnScoreReload = [this] {
    if (previous_) previous_();
    reloaded_.Invoke();
  };
}

DrawnScore::~DrawnScore() {
  if (scoreObject_) scoreObject_->OnScoreReload = previous_;
}

ScorePtr DrawnScore::PlayedScore() const { return scoreObject_ ? scoreObject_->Score : nullptr; }

}  // namespace melodeck
