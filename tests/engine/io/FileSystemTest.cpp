/*
 * Checks that writes through FileSystem either replace their target whole or change nothing. New
 * content goes to a temporary beside the target and is renamed into place; several tests therefore
 * count the folder's entries afterwards, to show that no temporary stays. Helpers built on the
 * fault-injecting layer repeat a write under different faults. Temporary names carry the target's
 * name and a process id, from which a later write finds what an interrupted one left. The rest
 * covers links, permission bits, reading and recursive deletion bounded by a root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/IOException.h"
#include "engine/io/TemporaryFiles.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(FileSystemTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  testing_support::TempDir dir;
  // The folder sub does not exist yet: the write creates missing parents. The second write finds
  // the file there and must replace it.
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

TEST(FileSystemTest, AFolderMadeAtomicallyAppearsWholeOrNotAtAll) {
  testing_support::TempDir dir;
  const fs::path folder = dir.path() / "Song";
  const auto create = [&] { FileSystem::CreateFolderAtomic(folder, {{"one", "1"}, {"two", "22"}}); };
  // EveryWriteFault has let create succeed, as the read on the next line shows, and returns the
  // faults to try one by one.
  const auto faults = testing_support::EveryWriteFault(create);
  EXPECT_EQ(FileSystem::ReadAllText(folder / "two"), "22");
  // The folder exists by now; a second create refuses it instead of merging into it.
  EXPECT_THROW(create(), IOException);
  fs::remove_all(folder);
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.description);
    // A new layer for each turn, so that one fault does not carry over into the next.
    testing_support::FaultInjectingFileLayer layer;
    fault.arm(layer);
    EXPECT_THROW(create(), IOException);
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

// A leftover's name: the hidden prefix, the target's name, a process id and 16 hex digits.
std::string Leftover(const std::string& target, const std::string& pid, const std::string& random = "0123456789abcdef") {
  // For example, target a.txt and pid 12 give the prefix followed by a.txt~12~0123456789abcdef.
  return std::string(TemporaryFiles::PREFIX) + target + "~" + pid + "~" + random;
}

// Only the temporaries of that target, of a process that is gone, are removed: the names users
// give their own files, those of older versions included, are kept.
TEST(FileSystemTest, ALaterWriteRemovesTheLeftoversOfAnInterruptedOneAndNothingElse) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "settings.json";
  // No process has the id 4194304 (above the kernel's largest); process 1 always runs.
  const std::vector<std::pair<std::string, bool>> cases{
      {Leftover("settings.json", "4194304"), false},
      {Leftover("settings.json", "1"), true},
      {Leftover("other.json", "4194304"), true},
      {Leftover("settings.json~5", "4194304"), true},
      {Leftover("settings.json", "4194304", "0123456789abcde"), true},
      {Leftover("settings.json", "4194304", "0123456789ABCDEF"), true},
      {Leftover("settings.json", "x"), true},
      {"settings.json.tmp-4194304-7", true},
      {"settings.json:tmp-4194304-0", true},
      {"settings.json.bak", true}};
  // Only the first name goes: its target matches and its process cannot exist. The target may
  // itself hold a ~, so settings.json~5 followed by ~4194304~ and the digits belongs to
  // settings.json~5. Fifteen digits or capital ones are not in the form written, and x is no
  // process id. Writing these files clears none of them, as none is a leftover of another.
  for (const auto& [name, kept] : cases) FileSystem::WriteAllTextAtomic(dir.path() / name, "left");
  // A folder left over with content in it goes as well; other random digits keep its name apart
  // from the first case.
  fs::create_directories(dir.path() / Leftover("settings.json", "4194304", "fedcba9876543210") / "inside");
  FileSystem::WriteAllTextAtomic(file, "new");
  for (const auto& [name, kept] : cases) EXPECT_EQ(fs::exists(dir.path() / name), kept) << name;
  EXPECT_FALSE(fs::exists(dir.path() / Leftover("settings.json", "4194304", "fedcba9876543210")));
  EXPECT_EQ(FileSystem::ReadAllText(file), "new");
}

TEST(FileSystemTest, TemporaryNamesAreRecognised) {
  // Only the form of the name counts here, not whether the process runs. A ~ inside the target is
  // allowed; an empty target, process id 0 or four digits instead of sixteen are not.
  for (const auto& [name, temporary] : std::vector<std::pair<std::string, bool>>{
           {Leftover("score.ottavel", "12"), true}, {Leftover("Song~1", "99"), true}, {Leftover("", "99"), false},
           {"score.ottavel", false}, {"score.ottavel.tmp-12-0", false}, {"Song:tmp-99-12", false},
           {Leftover("Song", "0"), false}, {Leftover("Song", "12", "0123"), false}, {".melodeck-tmp-", false},
           {".hidden", false}}) {
    EXPECT_EQ(FileSystem::IsTemporaryName(name), temporary) << name;
  }
}

// A name of 245 bytes leaves no room for a suffix: the temporary holds a cut of it.
TEST(FileSystemTest, ALongNameIsWrittenAndItsLeftoversAreFound) {
  testing_support::TempDir dir;
  // The lengths are 245, 255, 160 and 252 bytes. The suffix for 4194304 alone takes 1 + 7 + 1 + 16
  // = 25, so 245 would become 270 even before the prefix, over the 255 bytes a name may have.
  for (const std::string& name : {std::string(245, 'n'), std::string(255, 'x'), std::string(120, 'a') + std::string(40, '\xE9') /* not UTF-8 */,
                                  std::string(70, 'b') + "\xE9\x9F\xB3\xE4\xB9\x90\xE9\x9F\xB3\xE4\xB9\x90" + std::string(170, 'c')}) {
    SCOPED_TRACE(name.size());
    const fs::path file = dir.path() / name;
    FileSystem::WriteAllTextAtomic(file, "first");
    const std::string kept = TemporaryFiles::KeptName(name);
    EXPECT_LE(Leftover(kept, "4194304").size(), 255u);
    // The kept part is an unchanged beginning of the name, even where the name holds bytes that
    // are not UTF-8.
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
    // Planted under the shortened name; the next write must shorten its target the same way to
    // find it.
    std::ofstream(dir.path() / Leftover(kept, "4194304")) << "left";
    FileSystem::WriteAllTextAtomic(file, "second");
    EXPECT_EQ(FileSystem::ReadAllText(file), "second");
    EXPECT_FALSE(fs::exists(dir.path() / Leftover(kept, "4194304")));
    fs::remove(file);
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

// A replaced file keeps its permission bits; a link is followed to the file it names, which is
// replaced, and the link stays a link.
TEST(FileSystemTest, AReplacedFileKeepsItsModeAndItsLinks) {
  testing_support::TempDir dir;
  // 0666 is the telling case: a new file under the common umask 022 gets 0644 at most, so the bits
  // must be set explicitly on the replacement.
  for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0666), fs::perms(0755)}) {
    const fs::path file = dir.path() / "private.json";
    FileSystem::WriteAllTextAtomic(file, "old");
    fs::permissions(file, mode);
    FileSystem::WriteAllTextAtomic(file, "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, mode) << static_cast<int>(mode);
    EXPECT_EQ(FileSystem::ReadAllText(file), "new");
  }
  fs::create_directories(dir.path() / "real");
  FileSystem::WriteAllTextAtomic(dir.path() / "real" / "song.mid", "old");
  fs::permissions(dir.path() / "real" / "song.mid", fs::perms(0600));
  fs::create_directories(dir.path() / "links");
  // The target is relative to the folder links, not to the working directory, also when it is
  // reached through chained.mid.
  fs::create_symlink("../real/song.mid", dir.path() / "links" / "relative.mid");
  fs::create_symlink(dir.path() / "links" / "relative.mid", dir.path() / "chained.mid");
  fs::create_symlink(dir.path() / "real" / "new.mid", dir.path() / "dangling.mid");
  FileSystem::WriteAllTextAtomic(dir.path() / "links" / "relative.mid", "through the link");
  EXPECT_EQ(FileSystem::ReadAllText(dir.path() / "real" / "song.mid"), "through the link");
  FileSystem::WriteAllTextAtomic(dir.path() / "chained.mid", "through two links");
  EXPECT_EQ(FileSystem::ReadAllText(dir.path() / "real" / "song.mid"), "through two links");
  FileSystem::WriteAllTextAtomic(dir.path() / "dangling.mid", "made where the link points");
  EXPECT_EQ(FileSystem::ReadAllText(dir.path() / "real" / "new.mid"), "made where the link points");
  for (const char* link : {"links/relative.mid", "chained.mid", "dangling.mid"}) EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
  EXPECT_EQ(fs::status(dir.path() / "real" / "song.mid").permissions() & fs::perms::all, fs::perms(0600));
  // A loop of links names no file: refused, and nothing is written.
  fs::create_symlink("loop-b", dir.path() / "loop-a");
  fs::create_symlink("loop-a", dir.path() / "loop-b");
  EXPECT_THROW(FileSystem::WriteAllTextAtomic(dir.path() / "loop-a", "x"), IOException);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "loop-a"));
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  // These are private.json, real, links, chained.mid, dangling.mid, loop-a and loop-b; a temporary
  // would be the eighth.
  EXPECT_EQ(entries, 7u);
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
    // The term i / 251 shifts the pattern between blocks: byte 0 is 0 but byte 4096 is 0 + 16 =
    // 16, so a 4096-byte block read twice or out of place would show.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    const fs::path file = dir.path() / ("bytes-" + std::to_string(size));
    FileSystem::WriteAllBytesAtomic(file, bytes);
    EXPECT_EQ(FileSystem::ReadAllBytes(file), bytes);
  }
  EXPECT_THROW((void)FileSystem::ReadAllBytes(dir.path() / "missing"), IOException);
  // A folder is an error, not an empty file.
  EXPECT_THROW((void)FileSystem::ReadAllBytes(dir.path()), IOException);
}

TEST(FileSystemTest, AWriteHandedOutInPiecesIsAtomic) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "pieces.txt";
  FileSystem::WriteAllTextAtomic(file, "old contents");
  const auto threePieces = [](const FileSystem::ByteWriter& write) {
    write("one ");
    // An empty piece adds nothing and does not end the write: the result has 4 + 70000 bytes.
    write("");
    write(std::string(70000, 't'));
  };
  FileSystem::WriteAtomic(file, threePieces);
  EXPECT_EQ(FileSystem::ReadAllText(file), "one " + std::string(70000, 't'));

  // A producer that fails halfway leaves the old file and no temporary.
  FileSystem::WriteAllTextAtomic(file, "old contents");
  // The exception leaves WriteAtomic before the rename, so the half piece never reaches the file.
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
  // The path starts with root as text but leads out of it, so the check has to resolve the ..
  // first.
  EXPECT_THROW(FileSystem::DeleteRecursive(root / ".." / "outside", root), IOException);
  // Root itself is refused too; just what lies below it may be deleted.
  EXPECT_THROW(FileSystem::DeleteRecursive(root, root), IOException);
  EXPECT_TRUE(fs::exists(dir.path() / "outside"));
  FileSystem::DeleteRecursive(root / "a", root);
  EXPECT_FALSE(fs::exists(root / "a"));
}
