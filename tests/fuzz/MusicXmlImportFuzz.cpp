// The MusicXML import on any text: it refuses with an exception or makes a score that keeps the
// model's invariants.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "engine/log/Debug.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "score/Score.h"
#include "score/support/ScoreInvariants.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  melodeck::ScorePtr score;
  try {
    score = melodeck::MusicXml::MusicXmlFiles::ImportText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  if (const auto valid = score_test::ScoreIsValid(*score); !valid) {
    std::fprintf(stderr, "%s\n", valid.message());
    std::abort();
  }
  return 0;
}
