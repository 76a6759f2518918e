/*
 * Checks the way from a CSV sheet to a translated text: the parser's dialect, the zone names, and
 * Language, which loads a sheet, looks up ids and tells its listeners. The Language tests write
 * small sheets into a temporary assets folder and read them back through the resource cache, which
 * must be cleared whenever a file changes. Language and its configuration are global, so the
 * fixture resets them around each test. The last test works without the fixture and checks the
 * shipped sheets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Resources.h"
#include "engine/io/Paths.h"
#include "framework/CsvReader.h"
#include "framework/Language.h"
#include "framework/LanguageConfiguration.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/LanguageUtils.h"
#include "framework/TranslationSheetException.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using Rows = std::vector<std::vector<std::string>>;

namespace {

TEST(CsvReaderTest, Dialect) {
  struct Case { const char* name; std::string text; Rows rows; };
  // An empty line is a row with no fields, not a row with one empty field, and a final line feed
  // opens one more such row. A line feed inside quotes comes back as "\r\n", while a carriage
  // return outside quotes stays in its field. A quote opens a quoted field only at the field's
  // start.
  const Case cases[] = {
      {"plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"trailing comma", "a,", {{"a", ""}}},
      {"empty line", "a\n\nb", {{"a"}, {}, {"b"}}},
      {"final line feed", "a\n", {{"a"}, {}}},
      {"carriage return stays", "a,b\r\nc", {{"a", "b\r"}, {"c"}}},
      {"quoted comma and line break", "id,\"x, y\nz\",w", {{"id", "x, y\r\nz", "w"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
      {"text after the closing quote", "\"ab\"cd,e", {{"abcd", "e"}}},
      {"quote inside a plain field", "a\"b,c", {{"a\"b", "c"}}},
      {"unclosed quote ends with the text", "\"abc", {{"abc"}}},
      {"empty text", "", {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CsvReader::Parse(c.text), c.rows);
  }
}

TEST(LanguageZoneTest, NamesAndErrors) {
  EXPECT_EQ(LanguageTypeExtensions::ToZoneName(LanguageZone::en_gb), "en-GB");
  EXPECT_EQ(LanguageTypeExtensions::ToZoneName(LanguageZone::da_dk), "da");
  EXPECT_EQ(LanguageTypeExtensions::ToNativeName(LanguageZone::zh_cn), "简体中文");
  EXPECT_EQ(LanguageTypeExtensions::ToNativeName(LanguageZone::ru_ru), "Рyсский");
  // The unary plus turns each lambda into a plain function pointer; without it the two would have
  // different types and could not share one list.
  for (auto call : {+[] { (void)LanguageTypeExtensions::ToZoneName(static_cast<LanguageZone>(14)); },
                    +[] { (void)LanguageTypeExtensions::ToNativeName(static_cast<LanguageZone>(14)); }}) {
    try {
      call();
      // Reached only if the call returned instead of throwing.
      ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Unknown LanguageZone 14");
    }
  }
  EXPECT_EQ(LanguageConfiguration::GetEnabledLanguages(),
            (std::vector<LanguageZone>{LanguageZone::de_de, LanguageZone::en_gb, LanguageZone::pt_pt, LanguageZone::zh_cn}));
  EXPECT_EQ(LanguageUtils::AutoChooseLanguage("de", "de-DE"), LanguageZone::zh_cn);
}

// Loads sheets from a temporary assets folder.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An earlier test may have left a language loaded, and the cache may hold sheets from another
    // folder; both must go before this test's files can be seen.
    Language::Unload();
    engine::Paths::SetAssetsPath(assets_.path());
    engine::Resources::ClearCache();
    std::filesystem::create_directories(assets_.path() / "Localization");
  }
  void TearDown() override {
    Language::Unload();
    LanguageConfiguration::GroupDuplicatesInLists = false;
    // Done here because the temporary folder is removed only after TearDown, when nothing should
    // point to it.
    engine::Paths::Reset();
    engine::Resources::ClearCache();
  }
  void WriteSheet(const std::string& code, const std::string& text) {
    // Binary mode keeps line feeds as written on each platform; a carriage return added by text
    // mode would end up in the last field. The temporary stream closes at the end of the
    // statement, so the file is complete before the cache is cleared.
    std::ofstream(assets_.path() / "Localization" / ("Localization " + code + ".csv"), std::ios::binary) << text;
    engine::Resources::ClearCache();
  }
  testing_support::TempDir assets_;
  testing_support::LogCapture logs_;
};

TEST_F(LanguageTest, GetBeforeAnyLoadGivesTheUndefinedText) {
  EXPECT_FALSE(Language::IsInitialized());
  EXPECT_EQ(Language::Get("ok"), "[undefined (id: ok)]");
  EXPECT_TRUE(logs_.Contains("[undefined (id: ok)]"));
  EXPECT_EQ(logs_.Count(engine::LogType::Warning), 1);
  std::string text;
  // Unlike Get, TryGet reports a missing id through its result.
  EXPECT_FALSE(Language::TryGet("ok", text));
  EXPECT_EQ(Language::GetList("ok"), std::vector<std::string>{"[undefined (id: ok)]"});
}

TEST_F(LanguageTest, LoadsTheColumnOfTheLanguageAndRunsListenersOncePerLoad) {
  // The header decides which column is read, here the third. The last row ends in a comma, which
  // gives an empty text; that counts as a translation, so Get returns "" and no warning is logged.
  WriteSheet("zh-CN", "Key,en-GB,zh-CN\nok,OK,好\nquote,\"a, \"\"b\"\"\nc\",\"甲\n\"\nemptytext,x,");
  int heard = 0;
  CallbackList<>::Handler handler([&] { ++heard; });
  Language::OnLanguageChanged.Add(handler);
  Language::Load(LanguageZone::zh_cn, false);
  // The language is already loaded, so without the force flag nothing is read and the listener is
  // not run; the forced load below runs it again.
  Language::Load(LanguageZone::zh_cn, false);
  EXPECT_EQ(heard, 1);
  Language::Load(LanguageZone::zh_cn, true);
  EXPECT_EQ(heard, 2);
  // The handler is a local while the list is static, so it must leave the list before the test
  // ends.
  Language::OnLanguageChanged.Remove(handler);
  EXPECT_TRUE(Language::IsInitialized());
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::zh_cn);
  EXPECT_EQ(Language::Get("ok"), "好");
  EXPECT_EQ(Language::Get("quote"), "甲\r\n");
  EXPECT_EQ(Language::Get("emptytext"), "");
  auto chars = Language::CalculateUniqueCharacters();
  // Only the loaded column counts: 'O' occurs just in the English "OK", and '\r' comes from the
  // line break in the quoted Chinese text.
  EXPECT_TRUE(chars.contains(u'好'));
  EXPECT_TRUE(chars.contains(u'\r'));
  EXPECT_FALSE(chars.contains(u'O'));
  EXPECT_EQ(logs_.Count(engine::LogType::Warning), 0);
  EXPECT_EQ(logs_.Count(engine::LogType::Error), 0);
}

TEST_F(LanguageTest, DuplicatesKeepTheFirstTextOrGroup) {
  WriteSheet("en-GB", "id,en-GB\na,first\na,second\na,third\n");
  Language::Load(LanguageZone::en_gb);
  EXPECT_EQ(Language::Get("a"), "first");
  int duplicates = 0;
  // Adds 1 for each matching entry: the second and third rows with id "a" are reported, the first
  // is not.
  for (const auto& e : logs_.entries()) duplicates += e.message == "Found duplicate ID a";
  EXPECT_EQ(duplicates, 2);
  // The sheet ends with a line feed: its last, empty row is reported once.
  EXPECT_EQ(logs_.Count(engine::LogType::Error), 1);
  // Rows are counted from 0 with the header as row 0: the three "a" rows are 1 to 3, and the empty
  // one after the last line feed is 4.
  EXPECT_TRUE(logs_.Contains("Translation Sheet line 4 is empty."));

  LanguageConfiguration::GroupDuplicatesInLists = true;
  // Forced, because en_gb is already loaded and the new setting takes effect only when the sheet
  // is read again.
  Language::Load(LanguageZone::en_gb, true);
  std::vector<std::string> texts;
  EXPECT_TRUE(Language::TryGetList("a", texts));
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "third"}));
  std::string text;
  // A grouped id is a list and no longer answers as a single text.
  EXPECT_FALSE(Language::TryGet("a", text));
}

TEST_F(LanguageTest, ABrokenSheetLeavesThePreviousLanguageWorking) {
  WriteSheet("en-GB", "id,en-GB\nok,OK");
  WriteSheet("de-DE", "id,de-DE\nok,Gut\nshort");
  WriteSheet("pt-PT", "id,en-GB\nok,OK");
  Language::Load(LanguageZone::en_gb);
  int heard = 0;
  CallbackList<>::Handler handler([&] { ++heard; });
  Language::OnLanguageChanged.Add(handler);
  // Three ways to fail: the German sheet has a row without a text field, the Portuguese one has no
  // column for its language, and the Chinese one does not exist. Each must throw before the
  // current table, zone or listeners are touched.
  for (LanguageZone zone : {LanguageZone::de_de, LanguageZone::pt_pt, LanguageZone::zh_cn}) {
    SCOPED_TRACE(LanguageTypeExtensions::ToZoneName(zone));
    EXPECT_THROW(Language::Load(zone), TranslationSheetException);
    EXPECT_EQ(Language::CurrentZone(), LanguageZone::en_gb);
    EXPECT_TRUE(Language::IsInitialized());
    EXPECT_EQ(Language::Get("ok"), "OK");
  }
  Language::OnLanguageChanged.Remove(handler);
  EXPECT_EQ(heard, 0);
}

TEST_F(LanguageTest, UnloadForgetsTheTable) {
  WriteSheet("en-GB", "id,en-GB\nok,OK");
  Language::Load(LanguageZone::en_gb);
  Language::Unload();
  EXPECT_FALSE(Language::IsInitialized());
  // The zone keeps its last value after an unload, so only IsInitialized tells whether a table is
  // present.
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::en_gb);
  EXPECT_EQ(Language::Get("ok"), "[undefined (id: ok)]");
}

// The shipped sheets: each offered language loads cleanly and all hold the same ids.
TEST(TranslationSheetsTest, OfferedLanguagesLoadCleanlyWithTheSameIds) {
  // Drops sheets that earlier tests may have cached from their temporary folders.
  engine::Resources::ClearCache();
  testing_support::LogCapture logs;
  std::set<std::string> firstIds;
  for (LanguageZone zone : LanguageConfiguration::GetEnabledLanguages()) {
    SCOPED_TRACE(LanguageTypeExtensions::ToZoneName(zone));
    Language::Load(zone, true);
    // Reads the raw sheet beside the loaded table, since the checks below need its rows and empty
    // cells.
    auto text = engine::Resources::LoadText("Localization/Localization " + LanguageTypeExtensions::ToZoneName(zone));
    ASSERT_TRUE(text);
    std::set<std::string> ids;
    auto rows = CsvReader::Parse(*text);
    for (size_t r = 1; r < rows.size(); ++r) {
      // One id and one text. A sheet ending in a line feed fails here too, as its last row has no
      // fields.
      ASSERT_EQ(rows[r].size(), 2u) << r;
      ids.insert(rows[r][0]);
      EXPECT_FALSE(rows[r][1].empty()) << rows[r][0];
    }
    // The first language sets the ids the others are compared with.
    if (firstIds.empty()) firstIds = ids;
    EXPECT_EQ(ids, firstIds);
  }
  EXPECT_EQ(logs.Count(engine::LogType::Warning), 0);
  EXPECT_EQ(logs.Count(engine::LogType::Error), 0);
  Language::Unload();
}

}  // namespace
