/*
 * Saves a score to a file or to bytes, and loads it from either. Both saving routes stamp the
 * program version on the caller's own score and run the same ScoreFile::Save, so they differ only
 * in where the bytes go. Loading from a path reads the bytes and hands them to FromBytes.
 */
#include "score/SaveLoad.h"

#include "engine/io/FileSystem.h"
#include "score/ScoreFile.h"
#include "score/ScoreFileException.h"

namespace melodeck {

void SaveLoad::SaveScore(Score& score, const std::filesystem::path& path) {
  score.ProgramVersion = ScoreFile::PROGRAM_VERSION;
  // Written through the writer's buffer as it fills: the file is never held in memory whole.
  engine::FileSystem::WriteAtomic(path, [&score](const engine::FileSystem::ByteWriter& write) {
    ScoreFileWriter writer(write);
    ScoreFile::Save(writer, score);
    // Passes on what is still in the buffer; it must happen inside this callback, while write can
    // still be used.
    writer.Flush();
  });
}

std::vector<uint8_t> SaveLoad::ToBytes(Score& score) {
  score.ProgramVersion = ScoreFile::PROGRAM_VERSION;
  ScoreFileWriter writer;
  ScoreFile::Save(writer, score);
  return writer.TakeBytes();
}

ScorePtr SaveLoad::LoadScore(const std::filesystem::path& path) { return FromBytes(engine::FileSystem::ReadAllBytes(path)); }

ScorePtr SaveLoad::FromBytes(const std::vector<uint8_t>& bytes) {
  ScoreFileReader reader(bytes);
  return ScoreFile::Load(reader);
}

}  // namespace melodeck
