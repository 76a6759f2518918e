#pragma once

#include <string>

namespace melodeck {

// The support address the internal-error report is mailed to; none by default, and then the
// report is offered as a text file in the data folder instead. A build can set one with the
// CMake option MELODECK_SUPPORT_ADDRESS; the start-up may set another.
class InternalErrorReportConfiguration {
 public:
  static std::string& supportAddress();
};

}  // namespace melodeck
