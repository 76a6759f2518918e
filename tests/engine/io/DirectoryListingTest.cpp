/*
 * Fills temporary folders with files, folders, links, a FIFO and a socket, and checks how
 * DirectoryListing describes them or leaves them out. ByName indexes a listing by name, so that
 * checks on single entries don't depend on its order. The last test puts a file layer with faults
 * in place and tells the failures apart: denied access throws AccessDeniedException, other listing
 * errors throw IOException, and Stat answers a missing path with an empty result.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "engine/io/AccessDeniedException.h"
#include "engine/io/DirectoryListing.h"
#include "engine/io/FileSystem.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::map<std::string, FileSystemEntry> ByName(const std::vector<FileSystemEntry>& entries) {
  std::map<std::string, FileSystemEntry> named;
  // A second entry of the same name would replace the first, so a size check on the map counts
  // distinct names.
  for (const FileSystemEntry& e : entries) named[e.Name] = e;
  return named;
}

TEST(DirectoryListingTest, EntriesCarryTheirKindNameExtensionLengthAndTimes) {
  testing_support::TempDir dir;
  FileSystem::WriteAllTextAtomic(dir.path() / "song.musicxml", "12345");
  FileSystem::WriteAllTextAtomic(dir.path() / ".hidden", "");
  FileSystem::WriteAllTextAtomic(dir.path() / "trailing.", "x");
  fs::create_directory(dir.path() / "Folder.d");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
  fs::create_symlink(dir.path() / "gone", dir.path() / "dangling");

  // The files above were written before this line; the 5 s margin keeps their times later than
  // before.
  const auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
  auto named = ByName(DirectoryListing::List(dir.path()));
  ASSERT_EQ(named.size(), 6u);
  const FileSystemEntry& song = named.at("song.musicxml");
  EXPECT_EQ(song.Extension, ".musicxml");
  EXPECT_EQ(song.Length, 5u);
  EXPECT_EQ(song.Attributes, FileAttributes::None);
  EXPECT_EQ(song.FullName, dir.path() / "song.musicxml");
  EXPECT_GT(song.LastWriteTime, before);
  EXPECT_GT(song.CreationTime, before);
  EXPECT_EQ(named.at(".hidden").Attributes, FileAttributes::Hidden);
  // The leading dot counts as the start of an extension and a trailing dot gives none, unlike
  // std::filesystem::path::extension, which returns "" for .hidden and "." for trailing.
  EXPECT_EQ(named.at(".hidden").Extension, ".hidden");
  EXPECT_EQ(named.at("trailing.").Extension, "");
  EXPECT_TRUE(named.at("Folder.d").IsDirectory());
  EXPECT_EQ(named.at("Folder.d").Length, 0u);
  // A FIFO would block whoever opens it: it is a system entry, like the dangling link.
  EXPECT_TRUE(named.at("pipe").Has(FileAttributes::System));
  EXPECT_TRUE(named.at("dangling").Has(FileAttributes::System));
}

TEST(DirectoryListingTest, SocketsAndLinksToFoldersAreTakenForWhatTheyAre) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "real");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir.path() / "sock").string();
  // sun_path is a short fixed array; a long temporary path would overrun it in the copy below.
  // Strictly less leaves one zero byte at the end.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  auto named = ByName(DirectoryListing::List(dir.path()));
  ::close(fd);
  EXPECT_TRUE(named.at("link").IsDirectory());
  EXPECT_TRUE(named.at("sock").Has(FileAttributes::System));
}

// Two links naming each other, and a link through itself, resolve to nothing: they are left out
// and the rest is listed. A link to its own folder is a folder.
TEST(DirectoryListingTest, EntriesThatCannotBeResolvedAreLeftOut) {
  testing_support::TempDir dir;
  FileSystem::WriteAllTextAtomic(dir.path() / "song.xml", "x");
  fs::create_symlink("loop-b", dir.path() / "loop-a");
  fs::create_symlink("loop-a", dir.path() / "loop-b");
  fs::create_symlink("self/inside", dir.path() / "self");
  // Resolves to the listed folder itself in one step, without a loop, so it stays in.
  fs::create_directory_symlink(".", dir.path() / "here");
  std::vector<std::string> names;
  for (const auto& entry : DirectoryListing::List(dir.path())) names.push_back(entry.Name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"here", "song.xml"}));
  EXPECT_TRUE(DirectoryListing::Stat(dir.path() / "here")->IsDirectory());
}

TEST(DirectoryListingTest, FailuresSayWhetherAccessWasDenied) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "locked");
  fs::create_directory(dir.path() / "broken");
  testing_support::FaultInjectingFileLayer fake;
  // Permission bits would not stop a test run as root; the injected faults do. Without an error
  // number the refusal counts as denied access, with EIO it must not.
  fake.DenyOpening(dir.path() / "locked/");
  fake.DenyOpening(dir.path() / "broken", EIO);
  EXPECT_THROW((void)DirectoryListing::List(dir.path() / "locked"), AccessDeniedException);
  EXPECT_THROW(DirectoryListing::Probe(dir.path() / "locked"), AccessDeniedException);
  try {
    // No exception at all fails too, through FAIL() on the next line. The AccessDeniedException
    // handler comes first, so that the wrong type is not taken for a plain IOException.
    DirectoryListing::Probe(dir.path() / "broken");
    FAIL();
  } catch (const AccessDeniedException&) {
    FAIL() << "an I/O error is no access error";
  } catch (const IOException& e) {
    EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos);
  }
  EXPECT_THROW((void)DirectoryListing::List(dir.path() / "missing"), IOException);
  // A folder that cannot be opened does not hinder listing its parent, and Stat below still
  // describes it.
  EXPECT_NO_THROW((void)DirectoryListing::List(dir.path()));
  EXPECT_FALSE(DirectoryListing::Stat(dir.path() / "missing").has_value());
  EXPECT_FALSE(DirectoryListing::Stat(dir.path() / "missing" / "deeper").has_value());
  EXPECT_TRUE(DirectoryListing::Stat(dir.path() / "locked")->IsDirectory());
}

}  // namespace
