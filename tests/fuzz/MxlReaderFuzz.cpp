// The .mxl reader on any bytes: it gives the score text or refuses with an exception.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Debug.h"
#include "io/common/FileSystemPathWrapper.h"
#include "io/musicxml/ArchiverMXL.h"

namespace {
// Set once at start; each run writes its input over this same file.
std::filesystem::path file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/melodeck-fuzz-mxl-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  file = std::filesystem::path(folder) / "Song.mxl";
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The stream is a temporary: it closes at the end of the statement, so all bytes are in the file
  // before the reader opens it. Truncating drops the rest of a longer earlier input.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    const std::string text = melodeck::MusicXml::ArchiverMXL::DecompressXML(melodeck::FileSystemPathWrapper(file.string()));
    if (text.size() > melodeck::MusicXml::ArchiverMXL::MaxEntrySize) std::abort();
  } catch (const std::exception&) {
  }
  return 0;
}
