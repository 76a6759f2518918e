#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/log/LogType.h"
#include "score/Score.h"

namespace melodeck {

namespace Functional {
class RandomSource;
}
class StaffSelections;

// A test bench for the score's note, chord and tie operations: endless passes of random edits on a
// fresh one-staff score, while the log is watched. The first error or exception logged writes an
// error log (the message, the pass's history with the score after each edit, and the score as it
// is) to "Error logs for Chords & Ties" below the current folder and ends the pass.
class ChordsAndTiesRandomTester : public engine::Component {
 public:
  enum class ActionType { AddNote = 0, AddNoteToChord = 1, DeleteNote = 2, AddTie = 3, Transpose = 4 };
  struct ActionAndWeight {
    ActionType Type = ActionType::AddNote;
    float Weight = 0;
  };

  static constexpr const char* kErrorLogFolder = "Error logs for Chords & Ties";
  static constexpr int kEditsPerPass = 1000;

  // Pass k draws from seed + k; without a seed every pass is seeded from the clock. Each pass logs
  // its seed, so that a failing pass can be run again.
  explicit ChordsAndTiesRandomTester(std::optional<uint32_t> seed = std::nullopt);
  ~ChordsAndTiesRandomTester() override;

  std::vector<ActionAndWeight> actions;
  ScorePtr score;
  bool forceStopTests = false;
  // The history of the pass, evaluated only when an error log is written.
  std::vector<std::function<std::string()>> prints;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One pass of at most numberOfActions edits; an edit that throws ends it with the exception.
  void TestRandomActions(int numberOfActions);
  void OnLogMessageReceived(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  // The path of the last error log written; empty before the first.
  [[nodiscard]] const std::string& lastErrorLogPath() const { return lastErrorLogPath_; }

  [[nodiscard]] static MeasurePtr CreateDefaultMeasure();
  [[nodiscard]] static NoteIndex GetRandomNoteIndex(const Score& score, Functional::RandomSource& random);
  static void SelectRandomNotes(const Score& score, StaffSelections& selections, Functional::RandomSource& random,
                                int count);
  [[nodiscard]] static NotePtr GenerateRandomNote(Functional::RandomSource& random);
  [[nodiscard]] static NotePtr GenerateRandomNoteInChord(Functional::RandomSource& random, const Note& note);
  [[nodiscard]] static Length GenerateRandomLength(Functional::RandomSource& random);
  [[nodiscard]] static Pitch GenerateRandomPitch(Functional::RandomSource& random);

 protected:
  // Performs one edit of the given kind on staff 0, its description added to the history first.
  virtual void PerformEdit(ActionType type, Functional::RandomSource& random, StaffSelections& selections);

 private:
  engine::Routine MainRoutine();
  // One pass with an empty history; what the pass throws is logged, which writes the error log.
  void RunPass();
  [[nodiscard]] uint32_t NextPassSeed();

  std::optional<uint32_t> seed_;
  uint32_t passesStarted_ = 0;
  int listenerId_ = 0;
  std::string lastErrorLogPath_;
};

}  // namespace melodeck
