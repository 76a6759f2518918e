/*
 * Exercises a string cache that keeps each object in its own file and maps ids to file names in a
 * JSON registry beside them. The fixture points the persistent data path at a temporary folder and
 * builds caches whose converters count their calls, so a test can tell a disk read from a memory
 * hit. Many tests open a second cache on the same folder to prove that state survives on disk.
 * Others edit or delete files behind the cache's back to see which ones it really reads or writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/LogType.h"
#include "functional/FileCache.h"
#include "support/TestEnvironment.h"

using namespace melodeck::Functional;
namespace fs = std::filesystem;

namespace {

class FileCacheTest : public ::testing::Test {
 protected:
  FileCacheTest() { engine::Paths::SetPersistentDataPath(data.path()); }
  // The path is a process-wide setting, so it is reset before the temporary folder member is
  // destroyed.
  ~FileCacheTest() override { engine::Paths::Reset(); }

  // The converters capture the fixture, so a cache must not outlive it. The encoder calls onEncode
  // while an Add is under way, which lets a test look at the disk at that moment.
  FileCache<std::string> Make(const std::string& name, MemoryCache memory = MemoryCache::Off) {
    return FileCache<std::string>::LoadOrCreateCache(
        name,
        [this](const std::string& s) {
          ++encodes;
          if (onEncode) onEncode();
          return std::vector<uint8_t>(s.begin(), s.end());
        },
        [this](const std::vector<uint8_t>& b) {
          ++decodes;
          return std::string(b.begin(), b.end());
        },
        memory);
  }
  fs::path Folder(const std::string& name) const { return data.path() / "App Caches" / name; }
  // Reads the registry from disk, not the copy held by a cache, so it shows what a new cache would
  // load.
  engine::Json Registry(const std::string& name) const {
    return engine::JsonText::Parse(engine::FileSystem::ReadAllText(Folder(name) / "cache-registry.json"));
  }
  std::vector<std::string> Files(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(Folder(name))) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }

  testing_support::TempDir data;
  int encodes = 0;
  int decodes = 0;
  std::function<void()> onEncode;
};

TEST_F(FileCacheTest, AFolderWithoutRegistryIsEmptiedAndGetsAFreshOne) {
  // A subfolder and a loose file are both left over without a registry, and both have to go.
  fs::create_directories(Folder("thumbs") / "old");
  engine::FileSystem::WriteAllTextAtomic(Folder("thumbs") / "stale.bin", "x");
  auto cache = Make("thumbs");
  EXPECT_EQ(cache.basePath(), "App Caches/thumbs");
  EXPECT_EQ(Files("thumbs"), std::vector<std::string>{"cache-registry.json"});
  const auto registry = Registry("thumbs");
  EXPECT_EQ(registry["Version"], 13113);
  EXPECT_TRUE(registry["FileMapping"].is_object());
  EXPECT_TRUE(registry["FileMapping"].empty());
  // Finding the text at position 0 makes this a prefix check: the file is indented by two spaces
  // and Version comes first.
  EXPECT_EQ(engine::FileSystem::ReadAllText(Folder("thumbs") / "cache-registry.json").rfind("{\n  \"Version\"", 0), 0u);
}

TEST_F(FileCacheTest, AddWritesTheRegistryFirstAndOnlyForNewIds) {
  auto cache = Make("c");
  bool mappedBeforeWrite = false;
  // Runs while the object is being encoded, before its file is written. The id must already be in
  // the registry on disk by then.
  onEncode = [&] { mappedBeforeWrite = Registry("c")["FileMapping"].contains("a"); };
  cache.Add("a", "first");
  EXPECT_TRUE(mappedBeforeWrite);
  const std::string file = Registry("c")["FileMapping"]["a"];
  EXPECT_EQ(file, std::to_string(FileCacheFolder::HashId("a")));
  EXPECT_EQ(engine::FileSystem::ReadAllText(Folder("c") / file), "first");

  // With the registry gone, any rewrite of it by the next Add would show up as a new file.
  fs::remove(Folder("c") / "cache-registry.json");
  onEncode = nullptr;
  cache.Add("a", "second");  // known id: only the object file is written
  EXPECT_FALSE(fs::exists(Folder("c") / "cache-registry.json"));
  EXPECT_EQ(engine::FileSystem::ReadAllText(Folder("c") / file), "second");
}

TEST_F(FileCacheTest, GetReadsThroughTheRegistryAndTheMemoryCache) {
  {
    auto writer = Make("c");
    writer.Add("k", "value");
  }
  auto plain = Make("c");
  EXPECT_EQ(plain.Get("never"), "");
  EXPECT_EQ(decodes, 0);
  EXPECT_EQ(plain.Get("k"), "value");
  EXPECT_EQ(plain.Get("k"), "value");
  EXPECT_EQ(decodes, 2);  // no memory cache: read and converted each time

  auto cached = Make("c", MemoryCache::On);
  decodes = 0;
  EXPECT_EQ(cached.Get("k"), "value");
  // Removes the object file after the first Get has filled the memory cache, so a second read from
  // disk could not succeed.
  fs::remove(Folder("c") / std::string(cached.registry().FileMapping.at("k")));
  EXPECT_EQ(cached.Get("k"), "value");  // no file read
  EXPECT_EQ(decodes, 1);
}

TEST_F(FileCacheTest, InvalidRegistryIsLoggedAndTheFolderStartsOver) {
  {
    auto writer = Make("c");
    writer.Add("k", "value");
  }
  engine::FileSystem::WriteAllTextAtomic(Folder("c") / "cache-registry.json", "{ not json");
  testing_support::LogCapture logs;
  auto cache = Make("c");
  // The parse error is logged once and does not reach the caller; the old entries are lost.
  EXPECT_EQ(logs.Count(engine::LogType::Exception), 1);
  EXPECT_EQ(Files("c"), std::vector<std::string>{"cache-registry.json"});
  EXPECT_EQ(cache.Get("k"), "");
}

TEST_F(FileCacheTest, DeleteDropsTheFileAndTheEntry) {
  auto cache = Make("c", MemoryCache::On);
  cache.Add("k", "value");
  const std::string file = cache.registry().FileMapping.at("k");
  cache.Delete("k");
  EXPECT_FALSE(fs::exists(Folder("c") / file));
  EXPECT_FALSE(Registry("c")["FileMapping"].contains("k"));
  EXPECT_EQ(cache.Get("k"), "");  // an unknown id, not a missing-file error
  cache.Delete("never");
  // A new cache on the same folder shows that the deletion was saved, and that the id can be used
  // again.
  auto reloaded = Make("c");
  EXPECT_EQ(reloaded.Get("k"), "");
  reloaded.Add("k", "again");
  EXPECT_EQ(reloaded.Get("k"), "again");
}

TEST_F(FileCacheTest, CollidingIdsGetDistinctFiles) {
  auto cache = Make("c");
  FileCacheRegistry registry;
  // Gives the name that "mine" hashes to to another id, so the generator has to move on to the
  // suffix _1.
  registry.FileMapping["other"] = std::to_string(FileCacheFolder::HashId("mine"));
  const std::string name = FileCacheFolder::GenerateFileNameFromId("mine", registry);
  EXPECT_NE(name, registry.FileMapping["other"]);
  EXPECT_EQ(name, registry.FileMapping["other"] + "_1");

  // Two real ids with equal FNV-1a hashes would share one file; here a registry that already
  // gives "b"'s name to "a" shows the probing through the cache itself.
  cache.Add("a", "A");
  auto json = Registry("c");
  json["FileMapping"]["a"] = std::to_string(FileCacheFolder::HashId("b"));
  engine::FileSystem::WriteAllTextAtomic(Folder("c") / "cache-registry.json", engine::JsonText::Indented(json));
  // The object of "a" is also stored under its new name. Without the probing, adding "b" would
  // overwrite it and "a" would read back as "B".
  engine::FileSystem::WriteAllTextAtomic(Folder("c") / std::to_string(FileCacheFolder::HashId("b")), "A");
  auto reloaded = Make("c");
  reloaded.Add("b", "B");
  EXPECT_EQ(reloaded.Get("a"), "A");
  EXPECT_EQ(reloaded.Get("b"), "B");
}

TEST_F(FileCacheTest, NamesThatLeaveTheCachesFolderAreRefused) {
  // The explicit length of 3 keeps the zero byte inside the last name; without it the string would
  // end at "a", which is a valid name.
  for (const std::string& name : std::vector<std::string>{"", ".", "..", "../x", "a/b", "a\\b", std::string("a\0b", 3)}) {
    EXPECT_THROW((void)Make(name), std::invalid_argument) << name;
  }
  // This is where "../x" would have landed, so the name is refused before a folder is created.
  EXPECT_FALSE(fs::exists(data.path() / "x"));
  // Leading dots alone are fine; the name is still a single folder.
  EXPECT_NO_THROW((void)Make("..hidden"));
}

}  // namespace
