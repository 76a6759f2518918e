/*
 * Pins the rules behind the file browser that need no open dialog: extension filters, file name
 * checks, sorting and collation, size texts, visit history, list selection, placeholder filling
 * and the choice of default folder. Most tests are tables of inputs with expected results, so a
 * changed rule shows up as a failing row. The last test differs: it changes environment variables
 * and the data path of the whole process, and has to put them back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "io/filebrowser/FileBrowserColumn_Text.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserNames.h"
#include "io/filebrowser/FileBrowserSorting.h"
#include "io/filebrowser/HistoryGeneric.h"
#include "io/filebrowser/ListSelection.h"
#include "io/filebrowser/NameCollation.h"
#include "io/filebrowser/PlaceholderText.h"
#include "support/TempDir.h"

using namespace melodeck;

namespace {

// Filter entries carry no leading dot, and their order matters: the first one is what gets added
// to a name. An empty list, as in kEverything, lets everything through.
const ExtensionFilter kXml{"MusicXML", {"xml", "musicxml", "mxl"}};
const ExtensionFilter kMidi{"MIDI", {"mid", "midi"}};
const ExtensionFilter kEverything{"All", {}};

// The extension is passed with its dot and compared with case, so ".XML" fails a filter that lists
// "xml". A name without an extension passes only the filter with the empty list.
TEST(FileBrowserRulesTest, FiltersCompareExtensionEndingsWithCase) {
  struct Case {
    const char* extension;
    const ExtensionFilter& filter;
    bool allowed;
  };
  const Case cases[] = {
      {".musicxml", kXml, true}, {".xml", kXml, true},  {".XML", kXml, false}, {".mxl", kXml, true},
      {".mid", kXml, false},     {"", kXml, false},     {".MID", kEverything, true}, {"", kEverything, true},
      {".midi", kMidi, true},    {".kar", kMidi, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileBrowserNames::IsExtensionAllowed(c.extension, c.filter), c.allowed) << c.extension << " under " << c.filter.Name;
  }
}

// Adding keeps the whole name and appends the filter's first extension unless an allowed one is
// there already; changing first cuts the name at its last dot. "Op. 27" therefore becomes "Op.
// 27.xml" when added to, but "Op.xml" when changed. "Pyramid" ends in the letters "mid" but has no
// dot before them, so it still gets ".mid". An empty name becomes ".xml" by adding and stays empty
// by changing.
TEST(FileBrowserRulesTest, NamesGetTheFiltersExtension) {
  struct Case {
    const char* name;
    const ExtensionFilter& filter;
    const char* added;    // AddExtensionIfNeeded
    const char* changed;  // on a filter change in save mode
  };
  const Case cases[] = {
      {"Etude", kXml, "Etude.xml", "Etude.xml"},
      {"Op. 27", kXml, "Op. 27.xml", "Op.xml"},
      {"song.mid", kXml, "song.mid.xml", "song.xml"},
      {"Pyramid", kMidi, "Pyramid.mid", "Pyramid.mid"},
      {"song.mid", kMidi, "song.mid", "song.mid"},
      {"song.midi", kMidi, "song.midi", "song.mid"},
      {"Song.MXL", kXml, "Song.MXL.xml", "Song.xml"},
      {"score.musicxml", kXml, "score.musicxml", "score.xml"},
      {"", kXml, ".xml", ""},
      {"anything.txt", kEverything, "anything.txt", "anything.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileBrowserNames::AddExtensionIfNeeded(c.name, c.filter), c.added) << c.name;
    EXPECT_EQ(FileBrowserNames::ChangeExtension(c.name, c.filter), c.changed) << c.name;
  }
  // The compressed type's filter.
  EXPECT_EQ(FileBrowserNames::AddExtensionIfNeeded("Song.MXL", ExtensionFilter{"MXL", {"mxl"}}), "Song.MXL.mxl");
}

// Refused are the empty name, the two dot folders, anything with a slash and control characters
// such as a tab. Three dots, a leading dot and a backslash are accepted as ordinary name
// characters.
TEST(FileBrowserRulesTest, TypedNamesThatWouldLeaveTheFolderAreRefused) {
  for (const char* name : {"", ".", "..", "a/b", "../x", "/etc/passwd", "tab\there"}) {
    EXPECT_FALSE(FileBrowserNames::IsValidFileName(name)) << name;
  }
  for (const char* name : {"Song", "...", ".hidden", "Op. 27", "歌曲", "a\\b"}) {
    EXPECT_TRUE(FileBrowserNames::IsValidFileName(name)) << name;
  }
}

// The times are small offsets from the clock's epoch; only their order counts for sorting.
engine::FileSystemEntry Entry(const std::string& name, bool folder, uint64_t length, int createdSeconds, int modifiedSeconds) {
  engine::FileSystemEntry e;
  e.Name = name;
  e.Attributes = folder ? engine::FileAttributes::Directory : engine::FileAttributes::None;
  e.Length = length;
  e.CreationTime = engine::FileSystemEntry::Time(std::chrono::seconds(createdSeconds));
  e.LastWriteTime = engine::FileSystemEntry::Time(std::chrono::seconds(modifiedSeconds));
  return e;
}

// The entries start in mixed order and hold deliberate ties: "b.mid" and "a.xml" share length 300
// and modification time 5, and "Zeta" and "alpha" share creation time 3. The ties show which
// second key each column falls back on.
std::vector<std::string> Sorted(FileBrowserColumnType column, SortType sort) {
  std::vector<engine::FileSystemEntry> entries = {
      Entry("b.mid", false, 300, 1, 5), Entry("Zeta", true, 0, 3, 3), Entry("a.xml", false, 300, 2, 5),
      Entry("alpha", true, 0, 3, 1),    Entry("C.pdf", false, 10, 9, 9), Entry("beta", true, 0, 1, 2),
  };
  FileBrowserSorting::Sort(entries, column, sort, NameCollation("xx-XX"));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.Name);
  return names;
}

using Names = std::vector<std::string>;

// Folders and files stay in separate groups, and the direction decides which group comes first. By
// creation date descending, the files come as 9, 2, 1, then the folders as 3, 3, 1, with "alpha"
// before "Zeta" in the tie.
TEST(FileBrowserRulesTest, SortTable) {
  using C = FileBrowserColumnType;
  using S = SortType;
  struct Case {
    C column;
    S sort;
    Names expected;
  };
  const Case cases[] = {
      {C::Name, S::Ascending, {"alpha", "beta", "Zeta", "a.xml", "b.mid", "C.pdf"}},
      {C::Name, S::Descending, {"C.pdf", "b.mid", "a.xml", "Zeta", "beta", "alpha"}},
      // None reverses as Descending does.
      {C::Name, S::None, {"C.pdf", "b.mid", "a.xml", "Zeta", "beta", "alpha"}},
      // Equal times: names A to Z in both directions.
      {C::CreationDate, S::Ascending, {"beta", "alpha", "Zeta", "b.mid", "a.xml", "C.pdf"}},
      {C::CreationDate, S::Descending, {"C.pdf", "a.xml", "b.mid", "alpha", "Zeta", "beta"}},
      {C::ModificationDate, S::Ascending, {"alpha", "beta", "Zeta", "a.xml", "b.mid", "C.pdf"}},
      {C::ModificationDate, S::Descending, {"C.pdf", "a.xml", "b.mid", "Zeta", "beta", "alpha"}},
      // Folders stay in name order in both directions; equal lengths follow the direction.
      {C::Size, S::Ascending, {"alpha", "beta", "Zeta", "C.pdf", "a.xml", "b.mid"}},
      {C::Size, S::Descending, {"b.mid", "a.xml", "C.pdf", "alpha", "beta", "Zeta"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(c.column, c.sort), c.expected) << FileBrowserColumnTypeName(c.column) << " " << static_cast<int>(c.sort);
  }
  // The image column leaves the listing order.
  EXPECT_EQ(Sorted(C::Image, S::Ascending), (Names{"b.mid", "Zeta", "a.xml", "alpha", "C.pdf", "beta"}));
}

// Base letters decide first, then accents, then case, which gives "etude", "étude", "Étude",
// "etudes". Comparing bytes would put "Banana" before "apple", because capitals have lower codes,
// and "étude" after "Fugue".
TEST(FileBrowserRulesTest, NamesCompareAsTextNotByCharacterCodes) {
  const NameCollation names("xx-XX");
  EXPECT_LT(names.Compare("apple", "Banana"), 0);
  EXPECT_LT(names.Compare("a", "A"), 0);
  EXPECT_LT(names.Compare("A", "b"), 0);
  EXPECT_LT(names.Compare("étude", "Fugue"), 0);
  EXPECT_LT(names.Compare("etude", "étude"), 0);
  EXPECT_LT(names.Compare("étude", "Étude"), 0);
  EXPECT_LT(names.Compare("Étude", "etudes"), 0);
  EXPECT_EQ(names.Compare("Same", "Same"), 0);
  EXPECT_LT(names.Compare("Song", "Song 2"), 0);
}

// The next unit is taken only once the value is above 1024, so 1024 stays "1024B" and 1025 becomes
// "1KB" with the remainder dropped. Likewise 1049600 is 1025 KB and becomes "1MB". TB is the last
// unit, so its number may grow past 1024.
TEST(FileBrowserRulesTest, BytesToReadableStringUsesWholeUnitsOf1024) {
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0B"},           {1024, "1024B"},       {1025, "1KB"},          {1048576, "1024KB"},
      {1049600, "1MB"},    {5ull << 30, "5GB"},   {3ull << 40, "3TB"},    {2048ull << 40, "2048TB"},
      {UINT64_MAX, "16777215TB"},  // the largest unit
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FileBrowserColumn_Text::BytesToReadableString(bytes), text) << bytes;
}

TEST(FileBrowserRulesTest, HistoryDropsTheForwardPartOnANewVisitAndStaysAtItsEnds) {
  HistoryGeneric<std::string> history;
  history.Add("a");
  history.Add("b");
  history.Add("c");
  EXPECT_EQ(history.Back(), "b");
  EXPECT_EQ(history.Back(), "a");
  EXPECT_FALSE(history.CanGoBack());
  EXPECT_EQ(history.Back(), "a") << "past the start it stays";
  history.Add("d");
  EXPECT_FALSE(history.CanGoForward());
  EXPECT_EQ(history.list(), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(history.Forward(), "d") << "past the end it stays";
  history.Add("d");
  EXPECT_EQ(history.list(), (std::vector<std::string>{"a", "d", "d"})) << "a second visit is a second entry";
  // The position goes from the last "d" to the middle one, which is removed, and the position
  // falls back to "a". Removing "a" at index 0 leaves the index alone, so the following "d"
  // becomes current.
  history.Back();
  history.RemoveCurrent();
  EXPECT_EQ(history.list(), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(history.Current(), "a");
  history.Back();
  history.RemoveCurrent();
  EXPECT_EQ(history.Current(), "d") << "at the start the position stays";
  history.Clear();
  EXPECT_TRUE(history.empty());
  // Removing from an empty history must do nothing.
  history.RemoveCurrent();
  EXPECT_TRUE(history.empty());
}

TEST(FileBrowserRulesTest, SelectionWrapsOrHoldsAtTheEnds) {
  size_t count = 3;
  // The count is read through a callback that captures the variable by reference, so setting it to
  // 0 further down is seen by the same selection.
  ListSelection selection([&count] { return count; });
  struct Step {
    bool next;
    bool wrap;
    int expected;
  };
  const Step steps[] = {{false, true, 2}, {true, true, 0}, {true, false, 1}, {true, false, 2},
                        {true, false, 2}, {true, true, 0}, {false, false, 0}};
  for (const Step& s : steps) {
    EXPECT_EQ(s.next ? selection.Next(s.wrap) : selection.Previous(s.wrap), s.expected);
    EXPECT_EQ(selection.CurrentIndex(), s.expected);
  }
  // With no items the index still moves to 1, so an index from here is not proof that an item
  // exists; check the count before using it.
  count = 0;
  selection.Set(0);
  EXPECT_EQ(selection.Next(true), 1) << "an empty list does not wrap";
  EXPECT_EQ(selection.Reset(), 0);
}

// Numbers count from zero and may repeat or come in any order. A number without an argument, a
// name, empty braces and a lone brace are left in the text as they are.
TEST(FileBrowserRulesTest, PlaceholdersAreFilledByNumber) {
  EXPECT_EQ(PlaceholderText::Format("\"{0}\" exists", {"Song.xml"}), "\"Song.xml\" exists");
  EXPECT_EQ(PlaceholderText::Format("{1} and {0}, {0}", {"a", "b"}), "b and a, a");
  EXPECT_EQ(PlaceholderText::Format("{2} {x} {} {", {"a"}), "{2} {x} {} {");
}

}  // namespace

namespace {

// Sets an environment variable for the scope, putting the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, since the pointer from getenv may not survive
    // the change.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // A variable that was not set before is removed rather than set to empty. Two objects for the
  // same name nest correctly because locals are destroyed in reverse order. The name pointer is
  // kept without a copy, so it must outlive the object.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FileBrowserRulesTest, TheDefaultFolderIsTheDocumentsFolderElseHomeElseTheDataFolder) {
  testing_support::TempDir home;
  ScopedEnv homeVariable("HOME", home.path().string());
  ScopedEnv config("XDG_CONFIG_HOME", (home.path() / "config").string());
  EXPECT_EQ(FileBrowserDialog::GetDefaultPath(), home.path()) << "no documents folder named";
  std::filesystem::create_directories(home.path() / "config");
  engine::FileSystem::WriteAllTextAtomic(home.path() / "config" / "user-dirs.dirs",
                                         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  EXPECT_EQ(FileBrowserDialog::GetDefaultPath(), home.path()) << "named but missing";
  std::filesystem::create_directory(home.path() / "Papers");
  EXPECT_EQ(FileBrowserDialog::GetDefaultPath(), std::filesystem::canonical(home.path() / "Papers"));
  testing_support::TempDir data;
  engine::Paths::SetPersistentDataPath(data.path());
  // HOME now names a folder that does not exist, so neither the home folder nor a documents folder
  // below it can be chosen, and the data path is left.
  ScopedEnv nowhere("HOME", (home.path() / "gone").string());
  EXPECT_EQ(FileBrowserDialog::GetDefaultPath(), data.path());
  // The data path is process-wide, so it is reset before the temporary folder behind it goes away.
  engine::Paths::Reset();
}

}  // namespace
