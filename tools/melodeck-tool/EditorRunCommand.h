#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace melodeck {

// `editor run SCORE [--input FRAMES] [--window WxH] [--save OUT.ottavel] [--screenshot OUT.png]`:
// opens SCORE (a score file, or a file the importers read) in the editor scene, headless, replays
// the recorded input file FRAMES one frame per app frame, and then saves the score and pictures
// the window.
class EditorRunCommand {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& out);
};

}  // namespace melodeck
