#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/io/DirectoryListing.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FolderWatcher.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Waits up to two seconds for the watcher's count to reach `count`, then until it stays still
// for a while (one change can come as several events).
bool WaitFor(const std::atomic<int>& reports, int count) {
  for (int i = 0; i < 200 && reports.load() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (int last = -1; last != reports.load();) {
    last = reports.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  return reports.load() >= count;
}

// The count after a while with nothing happening.
int Quiet(const std::atomic<int>& reports) {
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  return reports.load();
}

TEST(FolderWatcherTest, ReportsChangesOfTheWatchedFolderOnlyWhileEnabled) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "a");
  fs::create_directory(dir.path() / "b");
  fs::create_directory(dir.path() / "a" / "sub");
  std::atomic<int> reports{0};
  FolderWatcher watcher([&reports] { ++reports; });
  ASSERT_TRUE(watcher.Watch(dir.path() / "a"));

  FileSystem::WriteAllTextAtomic(dir.path() / "a" / "early.txt", "x");
  EXPECT_EQ(Quiet(reports), 0) << "disabled";

  watcher.SetEnabled(true);
  FileSystem::WriteAllTextAtomic(dir.path() / "a" / "new.txt", "x");
  ASSERT_TRUE(WaitFor(reports, 1));
  const int afterCreate = reports.load();

  // Listing the folder is no change.
  (void)DirectoryListing::List(dir.path() / "a");
  EXPECT_EQ(Quiet(reports), afterCreate);

  // Sub-folders are not watched.
  FileSystem::WriteAllTextAtomic(dir.path() / "a" / "sub" / "deep.txt", "x");
  EXPECT_EQ(Quiet(reports), afterCreate);

  fs::rename(dir.path() / "a" / "new.txt", dir.path() / "a" / "renamed.txt");
  ASSERT_TRUE(WaitFor(reports, afterCreate + 1));

  // Moved to another folder, the old one is forgotten.
  ASSERT_TRUE(watcher.Watch(dir.path() / "b"));
  const int beforeOld = Quiet(reports);
  FileSystem::WriteAllTextAtomic(dir.path() / "a" / "old.txt", "x");
  EXPECT_EQ(Quiet(reports), beforeOld);
  fs::remove(dir.path() / "b");
  ASSERT_TRUE(WaitFor(reports, beforeOld + 1)) << "the watched folder itself went";

  watcher.Stop();
  EXPECT_FALSE(watcher.Watch(dir.path() / "missing"));
}

}  // namespace
