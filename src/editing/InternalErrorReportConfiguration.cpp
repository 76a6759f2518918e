/*
 * Keeps the address in a function-local static, so callers share and can overwrite one string.
 */
#include "editing/InternalErrorReportConfiguration.h"

#ifndef MELODECK_SUPPORT_ADDRESS
#define MELODECK_SUPPORT_ADDRESS ""
#endif

namespace melodeck {

std::string& InternalErrorReportConfiguration::supportAddress() {
  static std::string address = MELODECK_SUPPORT_ADDRESS;
  return address;
}

}  // namespace melodeck
