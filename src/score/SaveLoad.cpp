#include "score/SaveLoad.h"

#include "engine/io/FileSystem.h"
#include "score/ScoreFile.h"
#include "score/ScoreFileException.h"

namespace melodeck {

void SaveLoad::SaveScore(Score& score, const std::filesystem::path& path) {
  engine::FileSystem::WriteAllBytesAtomic(path, ToBytes(score));
}

std::vector<uint8_t> SaveLoad::ToBytes(Score& score) {
  score.ProgramVersion = ScoreFile::PROGRAM_VERSION;
  ScoreFileWriter writer;
  ScoreFile::Save(writer, score);
  return writer.Bytes();
}

ScorePtr SaveLoad::LoadScore(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = engine::FileSystem::ReadAllBytes(path);
  ScoreFileReader reader(bytes);
  return ScoreFile::Load(reader);
}

}  // namespace melodeck
