#pragma once

#include "score/Note.h"
#include "score/Score.h"
#include "score/ScoreFileReader.h"
#include "score/ScoreFileWriter.h"

namespace melodeck {

// The layout of "score.ottavel": version, title, author, colour, then the parts with their
// staves, measures and notes in order. Files of version 12999 or lower have no per-part
// abbreviation, instrument, visibility and mute fields.
class ScoreFile {
 public:
  static constexpr int PROGRAM_VERSION = 13113;
  static constexpr int LAST_VERSION_WITHOUT_PART_FIELDS = 12999;

  // Writes the score with its own ProgramVersion as the version, or the current one when that is
  // a version without the per-part fields; absent texts are written as "".
  static void Save(ScoreFileWriter& writer, const Score& score);
  // Reads a whole score; throws ScoreFileException for a file that ends early or holds values
  // the model cannot take (see the checks in the reader).
  [[nodiscard]] static ScorePtr Load(ScoreFileReader& reader);

 private:
  static void WriteNote(ScoreFileWriter& writer, const Note& note);
  [[nodiscard]] static NotePtr ReadNote(ScoreFileReader& reader);
  [[nodiscard]] static MeasurePtr ReadMeasure(ScoreFileReader& reader);
};

}  // namespace melodeck
