#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "player/IPlayedScore.h"

namespace melodeck {

class ScoreObject;

// The drawn score as the sheet player sees it: its score, and the handlers run after each of
// its layout passes. Keeps whatever reload callback the drawn score had and runs it first.
class DrawnScore : public IPlayedScore {
 public:
  explicit DrawnScore(ScoreObject& scoreObject);
  ~DrawnScore() override;
  DrawnScore(const DrawnScore&) = delete;
  DrawnScore& operator=(const DrawnScore&) = delete;

  [[nodiscard]] ScorePtr PlayedScore() const override;
  [[nodiscard]] CallbackList<>& ScoreReloaded() override { return reloaded_; }

 private:
  engine::Ref<ScoreObject> scoreObject_;
  std::function<void()> previous_;
  CallbackList<> reloaded_;
};

}  // namespace melodeck
