// The recorded-input reader on any bytes: it refuses with its exception or reads frames that write
// back as the same bytes they read from when written again.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "devtools/input/InputFramesFileException.h"
#include "devtools/input/InputFramesSerializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  melodeck::InputFrames frames;
  try {
    frames = melodeck::InputFramesSerializer::Decode(std::span<const uint8_t>(data, size));
  } catch (const melodeck::InputFramesFileException&) {
    return 0;
  }
  const std::vector<uint8_t> written = melodeck::InputFramesSerializer::Encode(frames);
  if (melodeck::InputFramesSerializer::Encode(melodeck::InputFramesSerializer::Decode(written)) != written) std::abort();
  return 0;
}
