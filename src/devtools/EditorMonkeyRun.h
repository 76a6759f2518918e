#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/input/InputFrames.h"
#include "devtools/simulation/InputSimulator.h"

namespace melodeck {

namespace Functional {
class RandomSource;
}
class EditorSession;
class Score;
class ISimulatedActionGenerator;

// A seeded random user on the editor: a generator drives the editor for a number of frames while
// the log is watched and the editor scene is checked after every frame; then the input is brought
// to rest, and the undo history is walked all the way back (the score must equal the one the run
// began with) and forth again (the score must equal the one the run ended with). The side menu and
// help mode are switched off for the run, so that it stays in the editor.
class EditorMonkeyRun {
 public:
  struct Options {
    InputSimulator::GeneratorType generator = InputSimulator::GeneratorType::Button;
    uint32_t seed = 1;
    int frames = 3000;
    // Show the pointer, the drag trace and the keys of each frame.
    bool drawInput = false;
    // A picture of the last generated frame (the session must render with the software renderer).
    std::optional<std::filesystem::path> screenshot;
  };

  struct Result {
    int framesRun = 0;
    // Every message logged as an error or exception during the run.
    std::vector<std::string> errors;
    // Why the run failed; empty when it passed.
    std::string failure;
    // The frames the editor was driven with, settling frames included.
    InputFramesPtr frames;
    int undoSteps = 0;
    // Whether the picture asked for was written.
    bool screenshotSaved = false;
    [[nodiscard]] bool passed() const { return failure.empty(); }
  };

  EditorMonkeyRun(EditorSession& session, Options options);

  [[nodiscard]] Result Run();

  // The generator of a type on the session's editor.
  [[nodiscard]] static std::unique_ptr<ISimulatedActionGenerator> MakeGenerator(InputSimulator::GeneratorType type,
                                                                                Functional::RandomSource& random,
                                                                                const EditorSession& session);
  // Writes the frames and, beside them ("<file>.txt"), the generator, seed, frame count and failure.
  static void SaveFrames(const Result& result, const Options& options, const std::filesystem::path& file);
  [[nodiscard]] static const char* GeneratorName(InputSimulator::GeneratorType type);
  [[nodiscard]] static std::optional<InputSimulator::GeneratorType> GeneratorFromName(const std::string& name);

 private:
  // Walks the history back, then forth; the failure, or empty.
  [[nodiscard]] std::string WalkHistory(const Score& initial, const Score& final, int& undoSteps);

  EditorSession& session_;
  Options options_;
};

}  // namespace melodeck
