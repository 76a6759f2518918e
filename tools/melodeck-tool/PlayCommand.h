#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace melodeck {

// `play SCORE OUT.wav [options]`: renders a score offline, with no sound card, into a WAV file.
class PlayCommand {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& out);
};

}  // namespace melodeck
