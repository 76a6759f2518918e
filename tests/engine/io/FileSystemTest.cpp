#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/IOException.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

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
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "score.bin";
  FileSystem::WriteAllTextAtomic(file, "old contents");
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir.path(), [&] {
    FileSystem::WriteAllTextAtomic(file, std::string(300, 'n'));
    return true;
  });
}

TEST(FileSystemTest, ReplacingSeveralFilesIsAllOrNothing) {
  testing_support::TempDir dir;
  FileSystem::WriteAllTextAtomic(dir.path() / "a.txt", "old a");
  FileSystem::WriteAllTextAtomic(dir.path() / "b.txt", "old b");
  const std::string newA = "new a", newB(5000, 'b'), newC = "new c";
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir.path(), [&] {
    FileSystem::ReplaceAllAtomic({{dir.path() / "a.txt", newA}, {dir.path() / "b.txt", newB}, {dir.path() / "c.txt", newC}});
    return true;
  });
  FileSystem::ReplaceAllAtomic({{dir.path() / "a.txt", newA}, {dir.path() / "b.txt", newB}, {dir.path() / "c.txt", newC}});
  EXPECT_EQ(FileSystem::ReadAllText(dir.path() / "b.txt"), newB);
  EXPECT_EQ(FileSystem::ReadAllText(dir.path() / "c.txt"), newC);
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 3);
}

TEST(FileSystemTest, AFolderMadeAtomicallyAppearsWholeOrNotAtAll) {
  testing_support::TempDir dir;
  const fs::path folder = dir.path() / "Song";
  const auto create = [&] { FileSystem::CreateFolderAtomic(folder, {{"one", "1"}, {"two", "22"}}); };
  const auto faults = testing_support::EveryWriteFault(create);
  EXPECT_EQ(FileSystem::ReadAllText(folder / "two"), "22");
  EXPECT_THROW(create(), IOException);
  fs::remove_all(folder);
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.description);
    testing_support::FaultInjectingFileLayer layer;
    fault.arm(layer);
    EXPECT_THROW(create(), IOException);
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

TEST(FileSystemTest, ALaterWriteRemovesTheLeftoversOfAnInterruptedOne) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "settings.json";
  // No process has the id 4194304 (above the kernel's largest); process 1 always runs.
  const std::vector<std::pair<std::string, bool>> cases{
      {"settings.json.tmp-4194304-7", false}, {"settings.json:tmp-4194304-0", false},
      {"settings.json.tmp-1-3", true},        {"settings.json.tmp-x-3", true},
      {"other.json.tmp-4194304-7", true},     {"settings.json.bak", true}};
  for (const auto& [name, kept] : cases) FileSystem::WriteAllTextAtomic(dir.path() / name, "left");
  fs::create_directories(dir.path() / "settings.json:tmp-4194304-1" / "inside");
  FileSystem::WriteAllTextAtomic(file, "new");
  for (const auto& [name, kept] : cases) EXPECT_EQ(fs::exists(dir.path() / name), kept) << name;
  EXPECT_FALSE(fs::exists(dir.path() / "settings.json:tmp-4194304-1"));
  EXPECT_EQ(FileSystem::ReadAllText(file), "new");
}

TEST(FileSystemTest, TemporaryNamesAreRecognised) {
  for (const auto& [name, temporary] : std::vector<std::pair<std::string, bool>>{
           {"score.ottavel.tmp-12-0", true}, {"Song:tmp-99-12", true}, {"score.ottavel", false},
           {"Song.tmp-", false}, {".tmp-1-2", false}, {"Song.tmp-12", false}, {"Song.tmp-a-1", false}}) {
    EXPECT_EQ(FileSystem::IsTemporaryName(name), temporary) << name;
  }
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

TEST(FileSystemTest, BytesAreReadWhole) {
  testing_support::TempDir dir;
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{1} << 20}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    const fs::path file = dir.path() / ("bytes-" + std::to_string(size));
    FileSystem::WriteAllBytesAtomic(file, bytes);
    EXPECT_EQ(FileSystem::ReadAllBytes(file), bytes);
  }
  EXPECT_THROW((void)FileSystem::ReadAllBytes(dir.path() / "missing"), IOException);
  EXPECT_THROW((void)FileSystem::ReadAllBytes(dir.path()), IOException);
}

TEST(FileSystemTest, AWriteHandedOutInPiecesIsAtomic) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "pieces.txt";
  FileSystem::WriteAllTextAtomic(file, "old contents");
  const auto threePieces = [](const FileSystem::ByteWriter& write) {
    write("one ");
    write("");
    write(std::string(70000, 't'));
  };
  FileSystem::WriteAtomic(file, threePieces);
  EXPECT_EQ(FileSystem::ReadAllText(file), "one " + std::string(70000, 't'));

  // A producer that fails halfway leaves the old file and no temporary.
  FileSystem::WriteAllTextAtomic(file, "old contents");
  EXPECT_THROW(FileSystem::WriteAtomic(file,
                                       [](const FileSystem::ByteWriter& write) {
                                         write("half");
                                         throw std::runtime_error("producer failed");
                                       }),
               std::runtime_error);
  EXPECT_EQ(FileSystem::ReadAllText(file), "old contents");
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir.path(), [&] {
    FileSystem::WriteAtomic(file, threePieces);
    return true;
  });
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
