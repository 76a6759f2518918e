// A project description on any text, through the project list: the project is listed, from its
// description or rebuilt from its score.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "score/SaveLoad.h"
#include "score/projects/ScoreProjectManager.h"

namespace {
// Holds a single project folder, Song, for the whole run.
std::filesystem::path root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/melodeck-fuzz-projects-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  root = std::filesystem::path(folder) / "Projects";
  melodeck::ScoreProjectManager::SetRootPath(root);
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  melodeck::ScoreConfigData config;
  config.Title = "Song";
  config.Instruments = {melodeck::PartInstrumentType::Flute};
  // The score is made and saved once, as the runs replace only the description beside it; it is
  // what a project can be rebuilt from when the description cannot be read.
  auto score = melodeck::ScoreProjectManager::CreateEmptyScore(config);
  std::filesystem::create_directories(root / "Song");
  melodeck::SaveLoad::SaveScore(*score, root / "Song" / melodeck::ScoreProjectManager::SCORE_FILE_NAME);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The temporary stream closes with this statement, so the description is complete before the
  // projects are listed.
  std::ofstream(root / "Song" / melodeck::ScoreProjectManager::META_FILE_NAME, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto metas = melodeck::ScoreProjectManager::LoadAllProjectMetas();
  // One folder must give one entry whatever its description says. The check also guards metas[0]
  // below.
  if (metas.size() != 1) std::abort();
  (void)melodeck::ScoreProjectManager::ProjectMetaToJson(metas[0]);
  return 0;
}
