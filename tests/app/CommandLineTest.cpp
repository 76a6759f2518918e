/*
 * Parses argument lists and checks that paths and the window size arrive as typed values, while
 * malformed input throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/CommandLine.h"

using melodeck::CommandLine;

TEST(CommandLineTest, RecordReplayAndWindowOptionsAreRead) {
  CommandLine cl = CommandLine::Parse({"--record", "a.frames", "--replay", "b.frames", "--window", "720x1280"});
  EXPECT_EQ(cl.record, std::filesystem::path("a.frames"));
  EXPECT_EQ(cl.replay, std::filesystem::path("b.frames"));
  EXPECT_EQ(cl.window, (std::pair<int, int>{720, 1280}));
  // Missing or extra parts, a sign, a capital X, an exponent and the widths 100 and 99999 are
  // refused.
  for (const char* bad : {"720", "720x", "x1280", "720x1280x1", "-720x1280", "100x800", "720X1280", "1e3x800", "99999x800"}) {
    EXPECT_THROW((void)CommandLine::Parse({"--window", bad}), std::invalid_argument) << bad;
  }
  EXPECT_THROW((void)CommandLine::Parse({"--replay"}), std::invalid_argument);
}
