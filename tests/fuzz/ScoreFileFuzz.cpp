// The score file reader on any bytes: it refuses or reads, and what it reads a save writes back
// as a file it loads equal.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "score/SaveLoad.h"
#include "score/ScoreFile.h"
#include "score/ScoreFileException.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  melodeck::ScorePtr score;
  try {
    melodeck::ScoreFileReader reader(std::span<const uint8_t>(data, size));
    score = melodeck::ScoreFile::Load(reader);
  } catch (const melodeck::ScoreFileException&) {
    return 0;
  }
  const std::vector<uint8_t> bytes = melodeck::SaveLoad::ToBytes(*score);
  melodeck::ScoreFileReader again(bytes);
  if (!melodeck::ScoreFile::Load(again)->Equals(*score)) std::abort();
  return 0;
}
