// The display settings reader on any text: it refuses or reads, and what it reads it writes.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "score/settings/ScoreSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto settings = melodeck::ScoreSettings::FromJsonText(std::string(reinterpret_cast<const char*>(data), size));
    (void)settings.ToJsonText();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
