/*
 * Checks that replacing named files of a folder keeps everything else in it, and that a
 * replacement which fails or is killed part way leaves the old files or the new ones whole. Each
 * test runs once per way of swapping: SetUp makes the starting folder, the test replaces files in
 * it, and Contents and Names read back the folder and what lies beside it. The kill test counts
 * the steps of one full replacement, then repeats it from a snapshot, cutting it off after each
 * possible number of steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/IOException.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Swap { Exchange, TwoRenames };

class FolderReplacementTest : public ::testing::TestWithParam<Swap> {
 protected:
  void SetUp() override {
    if (GetParam() == Swap::TwoRenames) refusing_.RefuseExchanges();
    FileSystem::CreateFolderAtomic(folder_, {{"score", "old score"}, {"meta", "old meta"}, {"settings", "old settings"}});
  }

  void Replace() const {
    FileSystem::ReplaceFolderAtomic(folder_, {{"score", newScore_}, {"meta", "new meta"}, {"settings", "new settings"}});
  }

  // What the folder holds: "name=bytes" lines.
  [[nodiscard]] std::string Contents() const {
    std::string contents;
    // Without this check directory_iterator would throw on a missing folder. The marker equals
    // neither OLD nor NEW, so the comparison fails with a readable text.
    if (!fs::is_directory(folder_)) return "(no folder)";
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      lines.push_back(entry.path().filename().string() + "=" + FileSystem::ReadAllText(entry.path()));
    }
    // directory_iterator gives no fixed order; sorted, the lines can be compared with OLD and NEW,
    // which list meta, score, settings.
    std::sort(lines.begin(), lines.end());
    for (const auto& line : lines) contents += line + "\n";
    return contents;
  }

  // Lists the parent of the folder, so a temporary left beside "Song" shows up as a second name.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
    return names;
  }

  // Members are set up in the order they are declared: folder_ needs dir_, and NEW needs
  // newScore_.
  testing_support::TempDir dir_;
  fs::path folder_ = dir_.path() / "Song";
  std::string newScore_ = "new score" + std::string(5000, 's');
  const std::string OLD = "meta=old meta\nscore=old score\nsettings=old settings\n";
  const std::string NEW = "meta=new meta\nscore=" + newScore_ + "\nsettings=new settings\n";
  // Installed under every fake a test makes, so their steps reach a file system that cannot swap.
  testing_support::FaultInjectingFileLayer refusing_;
};


TEST_P(FolderReplacementTest, ReplacesTheFilesAndKeepsTheRest) {
  std::ofstream(folder_ / "notes.txt") << "kept";
  fs::create_directories(folder_ / "pictures");
  std::ofstream(folder_ / "pictures" / "page.png") << "png";
  // The link target is relative, and the test later reads the link itself, so a copy of the file
  // it points to would not pass.
  fs::create_symlink("notes.txt", folder_ / "link");
  // Modes narrower than the usual defaults, so that a file or folder created anew without copying
  // its mode is noticed.
  fs::permissions(folder_ / "score", fs::perms(0600));
  fs::permissions(folder_, fs::perms(0700));
  Replace();
  EXPECT_EQ(FileSystem::ReadAllText(folder_ / "score"), newScore_);
  EXPECT_EQ(FileSystem::ReadAllText(folder_ / "meta"), "new meta");
  EXPECT_EQ(FileSystem::ReadAllText(folder_ / "notes.txt"), "kept");
  EXPECT_EQ(FileSystem::ReadAllText(folder_ / "pictures" / "page.png"), "png");
  EXPECT_EQ(fs::read_symlink(folder_ / "link"), "notes.txt");
  EXPECT_EQ(fs::status(folder_ / "score").permissions() & fs::perms::all, fs::perms(0600));
  EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms(0700));
  EXPECT_EQ(Names(), std::vector<std::string>{"Song"});
}

// A folder reached through a link is replaced where it is; the link stays.
TEST_P(FolderReplacementTest, AFolderBehindALinkIsReplacedWhereItIs) {
  fs::create_symlink(folder_, dir_.path() / "Link");
  // Only "score" is given here, so "meta" must come over from the old folder.
  FileSystem::ReplaceFolderAtomic(dir_.path() / "Link", {{"score", "through the link"}});
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "Link"));
  EXPECT_EQ(FileSystem::ReadAllText(folder_ / "score"), "through the link");
  EXPECT_EQ(FileSystem::ReadAllText(folder_ / "meta"), "old meta");
}

TEST_P(FolderReplacementTest, AFailedReplacementLeavesTheFolderAsItWas) {
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir_.path(), [&] {
    Replace();
    // Replace reports failure by throwing, so this is reached only when it went through.
    return true;
  });
}

// The process is killed after each step in turn; the next write or listing finds the old folder
// or the new one, whole, and no temporaries are left once it ran.
TEST_P(FolderReplacementTest, AKillAtAnyPointLeavesOneSaveOrTheOtherWhole) {
  const testing_support::FolderSnapshot before(dir_.path());
  int steps = 0;
  {
    // A run without a kill, just to learn how many steps a replacement takes. The block ends this
    // layer before the killing ones are made.
    testing_support::FaultInjectingFileLayer counting;
    Replace();
    steps = counting.steps();
  }
  ASSERT_EQ(Contents(), NEW);
  ASSERT_GT(steps, 5);
  bool sawOld = false, sawNew = false;
  // Both ends are included: 0 stops before the first step, and a kill at `steps` lets as many
  // steps through as the counting run took.
  for (int kill = 0; kill <= steps; ++kill) {
    SCOPED_TRACE("killed after " + std::to_string(kill) + " of " + std::to_string(steps) + " steps");
    before.Restore();
    {
      testing_support::FaultInjectingFileLayer layer;
      layer.KillAfterSteps(kill);
      try {
        Replace();
      } catch (const IOException&) {
      }
    }
    // Runs after the killing layer is gone, as a new process would, and before Contents, since a
    // kill between two renames can leave no folder under the name.
    FileSystem::CompleteFolderReplacements(dir_.path());
    const std::string contents = Contents();
    EXPECT_TRUE(contents == OLD || contents == NEW) << contents.substr(0, 100);
    sawOld = sawOld || contents == OLD;
    sawNew = sawNew || contents == NEW;
    // A later write of the folder clears what the kill left.
    Replace();
    EXPECT_EQ(Contents(), NEW);
    EXPECT_EQ(Names(), std::vector<std::string>{"Song"});
  }
  // Seeing both outcomes proves that the kills fell on either side of the swap.
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

// Gives the suffix of each test's name; gtest accepts only unique names of letters, digits and
// underscores here.
std::string SwapName(const ::testing::TestParamInfo<Swap>& swap) {
  return swap.param == Swap::Exchange ? "Exchange" : "TwoRenames";
}

INSTANTIATE_TEST_SUITE_P(Swaps, FolderReplacementTest, ::testing::Values(Swap::Exchange, Swap::TwoRenames), SwapName);

}  // namespace
