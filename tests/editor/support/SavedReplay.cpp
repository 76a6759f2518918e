/*
 * Checks that a run of editor input, kept on disk, leads to the same score when it is played
 * again. Recording writes two files into a folder: the input frames from a given index on, and the
 * score they led to. Checking reads the frames back into a fresh editor, saves that editor's score
 * beside the first one and compares text dumps of the two. Record has to run first on the same
 * folder.
 */
#include "editor/support/SavedReplay.h"

#include <sstream>
#include <string>

#include "ScoreDump.h"
#include "devtools/input/InputFramesSerializer.h"
#include "score/SaveLoad.h"

namespace editor_test {

namespace {

const char* const kFrames = "run.frames";
const char* const kRecorded = "recorded.ottavel";
const char* const kReplayed = "replayed.ottavel";

std::string DumpOf(const std::filesystem::path& file) {
  std::ostringstream out;
  melodeck::ScoreDump::Write(*melodeck::SaveLoad::LoadScore(file), out);
  return out.str();
}

}  // namespace

void SavedReplay::Record(const EditorScene& editor, size_t firstFrame, const std::filesystem::path& folder) {
  const auto& frames = *editor.Frames();
  // `firstFrame` may equal the frame count, which gives an empty run, but must not exceed it.
  const melodeck::InputFrames run(frames.begin() + static_cast<std::ptrdiff_t>(firstFrame), frames.end());
  melodeck::InputFramesSerializer::Write(folder / kFrames, run);
  melodeck::SaveLoad::SaveScore(editor.ScoreModel(), folder / kRecorded);
}

::testing::AssertionResult SavedReplay::SavesTheRecordedScore(const std::filesystem::path& folder,
                                                              const std::function<void(EditorScene&)>& setUp) {
  {
    EditorScene replay;
    setUp(replay);
    replay.Replay(melodeck::InputFramesSerializer::Read(folder / kFrames));
    replay.Idle();
    melodeck::SaveLoad::SaveScore(replay.ScoreModel(), folder / kReplayed);
  }
  // Both scores are loaded from their files, so whatever saving changes is changed on both sides.
  const std::string recorded = DumpOf(folder / kRecorded), replayed = DumpOf(folder / kReplayed);
  if (recorded == replayed) return ::testing::AssertionSuccess();
  std::istringstream a(recorded), b(replayed);
  for (int line = 1;; ++line) {
    std::string lineA, lineB;
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) break;
    if (!moreA) lineA = "(end)";
    if (!moreB) lineB = "(end)";
    if (lineA != lineB) {
      return ::testing::AssertionFailure() << "the dumps differ at line " << line << ": recorded \"" << lineA
                                           << "\", replayed \"" << lineB << "\"";
    }
  }
  // Reached when getline sees equal lines in unequal dumps, as when just one of them ends in a
  // newline.
  return ::testing::AssertionFailure() << "the dumps differ";
}

}  // namespace editor_test
