#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace melodeck {

// `render SCORE OUT.png [--width W] [--skin Large|Medium|Small] [--panoramic] [--rhythmic]`:
// lays the score out as the editor does, headless, and writes the whole sheet as a picture with
// the software renderer. W is the sheet's width in sheet units (2000 by default). A sheet taller
// than a picture may be is written at the same scale as OUT-1.png, OUT-2.png, ..., each holding
// whole measure lines.
class RenderCommand {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& out);
};

}  // namespace melodeck
