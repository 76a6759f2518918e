#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace melodeck {

// `editor monkey SCORE --generator simple|compound|button|sheet --seed N --frames N
// [--save-frames FILE] [--screenshot OUT.png]`: opens SCORE in the editor, headless, lets a seeded
// random user drive it for N frames while the log is watched, then walks the undo history back
// and forth. A failing run writes its frames and seed (to FILE, or monkey-GENERATOR-SEED.frames in
// the current folder) for `editor run SCORE --input FRAMES`; the exit code is then 1.
class EditorMonkeyCommand {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& out);
};

}  // namespace melodeck
