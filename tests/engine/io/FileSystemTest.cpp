#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/FileSystem.h"
#include "engine/io/IOException.h"
#include "support/TestEnvironment.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(FileSystemTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  testing_support::TempDir dir;
  fs::path file = dir.path() / "sub" / "a.txt";
  FileSystem::WriteAllTextAtomic(file, "first");
  FileSystem::WriteAllTextAtomic(file, "second");
  EXPECT_EQ(FileSystem::ReadAllText(file), "second");
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileSystemTest, FailedAtomicWriteLeavesTheOldFileWhole) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  testing_support::TempDir dir;
  fs::path file = dir.path() / "score.bin";
  FileSystem::WriteAllTextAtomic(file, "old contents");
  ::chmod(dir.path().c_str(), 0555);
  EXPECT_THROW(FileSystem::WriteAllTextAtomic(file, "new"), IOException);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(FileSystem::ReadAllText(file), "old contents");
}

TEST(FileSystemTest, FailedRenameLeavesTheOldTargetAndRemovesTheTemporary) {
  // A folder in the target's place makes the final rename fail, as root too.
  testing_support::TempDir dir;
  fs::path target = dir.path() / "taken";
  fs::create_directories(target / "inside");
  FileSystem::WriteAllTextAtomic(target / "inside" / "keep.txt", "kept");
  EXPECT_THROW(FileSystem::WriteAllTextAtomic(target, "new"), IOException);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(FileSystem::ReadAllText(target / "inside" / "keep.txt"), "kept");
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileSystemTest, ReadingAMissingFileNamesIt) {
  try {
    (void)FileSystem::ReadAllText("/nonexistent/melodeck/file.txt");
    FAIL();
  } catch (const IOException& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/melodeck/file.txt"), std::string::npos);
  }
}

TEST(FileSystemTest, RecursiveDeleteStaysInsideItsRoot) {
  testing_support::TempDir dir;
  fs::path root = dir.path() / "root";
  fs::create_directories(root / "a" / "b");
  fs::create_directories(dir.path() / "outside");
  EXPECT_THROW(FileSystem::DeleteRecursive(root / ".." / "outside", root), IOException);
  EXPECT_THROW(FileSystem::DeleteRecursive(root, root), IOException);
  EXPECT_TRUE(fs::exists(dir.path() / "outside"));
  FileSystem::DeleteRecursive(root / "a", root);
  EXPECT_FALSE(fs::exists(root / "a"));
}
