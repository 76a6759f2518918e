#pragma once

#include <string>

namespace melodeck {

// Tells the platform's media index about a written file. The desktop keeps no such index: the
// path is logged and nothing else happens.
class MediaScanner {
 public:
  static void ScanFile(const std::string& path);
};

}  // namespace melodeck
