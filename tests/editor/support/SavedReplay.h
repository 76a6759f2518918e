#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>

#include "editor/support/EditorScene.h"

namespace editor_test {

// A run of input kept as files, as a user's recorded run is: the frames a test drove after its
// set-up, and the score file saved at their end.
class SavedReplay {
 public:
  // Writes `editor`'s frames from `firstFrame` on and saves its score, both into `folder`.
  static void Record(const EditorScene& editor, size_t firstFrame, const std::filesystem::path& folder);
  // Replays the recorded frames file in a fresh editor that `setUp` prepares as the recorded one
  // was, saves the score it ends with, and compares the dumps of both score files.
  [[nodiscard]] static ::testing::AssertionResult SavesTheRecordedScore(const std::filesystem::path& folder,
                                                                        const std::function<void(EditorScene&)>& setUp);
};

}  // namespace editor_test
