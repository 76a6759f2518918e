#pragma once

#include "framework/CallbackList.h"
#include "score/Score.h"

namespace melodeck {

// What the sheet player needs of the drawn score: the score it shows, and the callback run
// after every layout pass.
class IPlayedScore {
 public:
  virtual ~IPlayedScore() = default;
  [[nodiscard]] virtual ScorePtr PlayedScore() const = 0;
  [[nodiscard]] virtual CallbackList<>& ScoreReloaded() = 0;
};

// A score without a drawing, for playing in the background (the command-line renderer, tests).
class UndrawnScore : public IPlayedScore {
 public:
  explicit UndrawnScore(ScorePtr score = nullptr) : score_(std::move(score)) {}
  void SetScore(ScorePtr score) { score_ = std::move(score); }
  [[nodiscard]] ScorePtr PlayedScore() const override { return score_; }
  [[nodiscard]] CallbackList<>& ScoreReloaded() override { return reloaded_; }
  // What the drawn score does after a layout pass.
  void Reload() { reloaded_.Invoke(); }

 private:
  ScorePtr score_;
  CallbackList<> reloaded_;
};

}  // namespace melodeck
