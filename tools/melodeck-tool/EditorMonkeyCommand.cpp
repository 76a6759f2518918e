/*
 * Lets a seeded random user drive an editor session on a score and reports the outcome. Parse
 * turns the arguments into run options, throwing ToolUsageError before a session exists when they
 * are malformed. The result of the run then decides whether frames are saved, what is printed and
 * which exit code is returned.
 */
#include "EditorMonkeyCommand.h"

#include <limits>
#include <optional>
#include <ostream>

#include "ToolUsageError.h"
#include "devtools/EditorMonkeyRun.h"
#include "devtools/EditorSession.h"

namespace melodeck {

namespace {

struct Arguments {
  std::string score;
  EditorMonkeyRun::Options run;
  std::optional<std::filesystem::path> saveFrames;
};

// Accepts the text only if all of it is a number within the bounds. The conversion stops at the
// first character it cannot use, so 12x uses 2 of 3 characters and is refused. Its own exceptions
// are swallowed so that every failure ends in the same usage message.
long long Number(const std::string& name, const std::string& text, long long lowest, long long highest) {
  try {
    size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used == text.size() && value >= lowest && value <= highest) return value;
  } catch (const std::exception&) {
  }
  throw ToolUsageError(name + " needs a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
}

Arguments Parse(const std::vector<std::string>& args) {
  if (args.empty()) throw ToolUsageError("editor monkey needs SCORE");
  Arguments a;
  a.score = args[0];
  // These record which required options were given, since a seed of 0 is valid and cannot mark a
  // missing one.
  bool generator = false, seed = false, frames = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Every option takes a value, so a name in last place is refused before it is even looked up.
    if (i + 1 >= args.size()) throw ToolUsageError(name + " needs a value");
    const std::string& value = args[++i];
    if (name == "--generator") {
      const auto type = EditorMonkeyRun::GeneratorFromName(value);
      if (!type) throw ToolUsageError("--generator is one of simple, compound, button, sheet");
      a.run.generator = *type;
      generator = true;
    } else if (name == "--seed") {
      // The upper bound is the largest uint32_t, so the cast loses nothing.
      a.run.seed = static_cast<uint32_t>(Number(name, value, 0, std::numeric_limits<uint32_t>::max()));
      seed = true;
    } else if (name == "--frames") {
      a.run.frames = static_cast<int>(Number(name, value, 1, 10'000'000));
      frames = true;
    } else if (name == "--save-frames") {
      a.saveFrames = value;
    } else if (name == "--screenshot") {
      a.run.screenshot = value;
      a.run.drawInput = true;
    } else {
      throw ToolUsageError("unknown editor monkey option " + name);
    }
  }
  if (!generator || !seed || !frames) throw ToolUsageError("editor monkey needs --generator, --seed and --frames");
  return a;
}

}  // namespace

int EditorMonkeyCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
  const Arguments a = Parse(args);
  EditorSession::Options sessionOptions;
  sessionOptions.software = a.run.screenshot.has_value();
  EditorSession session(sessionOptions);
  session.OpenScore(std::filesystem::path(a.score));
  const EditorMonkeyRun::Result result = EditorMonkeyRun(session, a.run).Run();

  out << EditorMonkeyRun::GeneratorName(a.run.generator) << " seed " << a.run.seed << ": " << result.framesRun
      << " frames, " << result.undoSteps << " edits undone and redone, " << result.errors.size() << " errors logged\n";
  if (a.run.screenshot && !result.screenshotSaved) out << "no picture: the run ended before its last frame\n";
  std::optional<std::filesystem::path> file = a.saveFrames;
  // A file named by the user is written on success too; otherwise only a failed run writes one,
  // such as monkey-sheet-7.frames for generator sheet and seed 7.
  if (!file && !result.passed()) {
    file = std::string("monkey-") + EditorMonkeyRun::GeneratorName(a.run.generator) + "-" + std::to_string(a.run.seed) + ".frames";
  }
  if (file) {
    EditorMonkeyRun::SaveFrames(result, a.run, *file);
    out << "frames written to " << file->string() << "\n";
  }
  if (result.passed()) {
    out << "passed\n";
    return 0;
  }
  // The file is set by now, as a failed run without a given name chose one above.
  out << "failed: " << result.failure << "\n"
      << "replay with: melodeck-tool editor run " << a.score << " --input " << file->string() << "\n";
  return 1;
}

}  // namespace melodeck
