/*
 * Replays recorded input in an editor session on a score, then writes the outputs asked for and
 * prints the logged errors. Parse gathers paths and window size, refusing malformed arguments with
 * ToolUsageError. The score and the picture are written whether or not the replay passed; its
 * result only sets the exit code.
 */
#include "EditorRunCommand.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "ToolUsageError.h"
#include "devtools/EditorReplay.h"
#include "devtools/EditorSession.h"
#include "devtools/input/InputFramesSerializer.h"
#include "score/SaveLoad.h"

namespace melodeck {

namespace {

struct Arguments {
  std::string score;
  std::optional<std::string> input, save, screenshot;
  int width = 1280, height = 800;
};

// Splits the text at the first x and requires both numbers to use up their part. For 1280x800 the
// x is at 4, the first conversion uses 4 characters and the second all 3 of 800.
std::pair<int, int> WindowSize(const std::string& text) {
  const size_t x = text.find('x');
  try {
    size_t used = 0;
    const int w = std::stoi(text.substr(0, x), &used);
    // Without an x the substring above is the whole text, which may well convert, so the absence
    // needs its own check.
    if (x == std::string::npos || used != x) throw std::invalid_argument(text);
    const std::string rest = text.substr(x + 1);
    const int h = std::stoi(rest, &used);
    if (used != rest.size() || w < 160 || h < 160 || w > 16384 || h > 16384) throw std::invalid_argument(text);
    return {w, h};
  } catch (const std::exception&) {
    // Bad numbers, numbers too large for an int and sizes out of bounds all end in this one
    // message.
    throw ToolUsageError("--window needs WIDTHxHEIGHT, each from 160 to 16384 pixels");
  }
}

Arguments Parse(const std::vector<std::string>& args) {
  if (args.empty()) throw ToolUsageError("editor run needs SCORE");
  Arguments a;
  a.score = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) throw ToolUsageError(name + " needs a value");
    const std::string& value = args[++i];
    if (name == "--input") a.input = value;
    else if (name == "--save") a.save = value;
    else if (name == "--screenshot") a.screenshot = value;
    else if (name == "--window") std::tie(a.width, a.height) = WindowSize(value);
    else throw ToolUsageError("unknown editor run option " + name);
  }
  return a;
}

}  // namespace

int EditorRunCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
  const Arguments a = Parse(args);
  // Read first, so that a bad file stops before anything runs.
  auto frames = std::make_shared<InputFrames>();
  // Without an input file the replay gets a default-made frame list.
  if (a.input) *frames = InputFramesSerializer::Read(*a.input);

  EditorSession::Options options;
  options.width = a.width;
  options.height = a.height;
  options.software = true;
  EditorSession session(options);
  session.OpenScore(std::filesystem::path(a.score));
  const EditorReplay::Result result = EditorReplay::Run(session, frames);
  // Saving comes before the picture, so a picture that cannot be written does not cost the saved
  // score.
  if (a.save) SaveLoad::SaveScore(session.score(), *a.save);
  if (a.screenshot && !session.SaveScreenshot(*a.screenshot)) {
    throw std::runtime_error("cannot write " + *a.screenshot);
  }
  out << result.framesReplayed << " frames replayed, " << result.errors.size() << " errors logged\n";
  for (const std::string& error : result.errors) out << "logged: " << error << "\n";
  if (result.passed()) return 0;
  out << "failed: " << result.errors.front() << "\n";
  return 1;
}

}  // namespace melodeck
