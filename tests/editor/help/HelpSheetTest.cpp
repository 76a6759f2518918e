/*
 * Checks the steps that turn the help sheet's comma-separated text into what the browser shows:
 * reading rows into sections, translating ids in brackets, filling in images and searching. Read
 * runs the data and the reader together with Translate, which wraps an id in angle brackets, so an
 * expected title such as <title-notes> shows which id was looked up. The text and search functions
 * are called directly with tables of cases, and no scene is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/help/HelpData.h"
#include "editor/help/HelpSheetReader.h"
#include "editor/help/HelpSheetText.h"
#include "editor/help/HelpTextSearch.h"
#include "engine/text/Utf8.h"
#include "support/LogCapture.h"

using namespace melodeck;

namespace {

// Three rows that do not count as entries; the rows given to Read start at the fourth.
const std::string kHeader = "key,id,images,text,old\n,,,,\n,,,,\n";

std::string Translate(const std::string& id) { return "<" + id + ">"; }

std::vector<HelpSheetSection> Read(const std::string& rows, float scale = 1) {
  HelpData data;
  data.LoadFromText(kHeader + rows);
  HelpSheetReader reader(data, &Translate, scale);
  return reader.ReadAll();
}

// Lists one level; the tests call it again on subSections to look deeper.
std::vector<std::string> Ids(const std::vector<HelpSheetSection>& sections) {
  std::vector<std::string> ids;
  for (const auto& s : sections) ids.push_back(s.id);
  return ids;
}

}  // namespace

TEST(HelpSheetTest, HeadersWithoutEntriesGiveNoSections) {
  EXPECT_TRUE(Read("").empty());
  HelpData data;
  data.LoadFromText(kHeader);
  EXPECT_EQ(data.SheetLength(), 0);
  // With fewer rows than the header the length must be 0, not 1 - 3 = -2.
  data.LoadFromText("only one row\n");
  EXPECT_EQ(data.SheetLength(), 0);
}

TEST(HelpSheetTest, BodiesAndSubsectionsFollowTheirSection) {
  // A row whose id ends in -body fills the body of the entry before it. An id that extends the
  // section's own, as notes-add extends notes, becomes a subsection, and tempo, which does not,
  // starts a new section.
  const auto sections = Read(
      ",notes,,[title-notes],\n"
      ",notes-body,,[text-notes],\n"
      ",notes-add,,[title-add],\n"
      ",notes-add-body,,[text-add],\n"
      ",tempo,,[title-tempo],");
  ASSERT_EQ(Ids(sections), (std::vector<std::string>{"notes", "tempo"}));
  const auto& notes = sections[0];
  EXPECT_EQ(notes.title, "<title-notes>");
  EXPECT_EQ(notes.body, "<text-notes>");
  ASSERT_EQ(Ids(notes.subSections), std::vector<std::string>{"notes-add"});
  EXPECT_EQ(notes.subSections[0].title, "<title-add>");
  EXPECT_EQ(notes.subSections[0].body, "<text-add>");
  EXPECT_TRUE(notes.subSections[0].subSections.empty());
  // Without a -body row the body stays unset, which is different from an empty text.
  EXPECT_FALSE(sections[1].body.has_value());
}

TEST(HelpSheetTest, TheOtherPlatformsEntriesAreSkippedAndThisOnesSuffixDropped) {
  // The -mobile rows drop out and zoom-standalone is read as zoom, so zoom-body and zoom-keys find
  // their section. The skipped zoom-keys-mobile does not disturb the zoom-keys after it.
  const auto sections = Read(
      ",zoom-mobile,,[pinch],\n"
      ",zoom-standalone,,[wheel],\n"
      ",zoom-body,,[zoom-text],\n"
      ",zoom-keys-mobile,,[touch-only],\n"
      ",zoom-keys,,[keys],\n"
      ",touch-mobile,,[touch],");
  ASSERT_EQ(Ids(sections), std::vector<std::string>{"zoom"});
  EXPECT_EQ(sections[0].title, "<wheel>");
  EXPECT_EQ(sections[0].body, "<zoom-text>");
  ASSERT_EQ(Ids(sections[0].subSections), std::vector<std::string>{"zoom-keys"});
  // A sheet that ends in skipped entries makes no empty section.
  EXPECT_TRUE(Read(",a-mobile,,x,\n,b-mobile,,y,").empty());
}

TEST(HelpSheetTest, TheOldTextStandsInForAnEmptyText) {
  const auto sections = Read(",a,,,Old words\n,b,,[x],Not used");
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].title, "Old words");
  EXPECT_EQ(sections[1].title, "<x>");
}

TEST(HelpSheetTest, IdsInBracketsAreTranslatedAndUnbalancedBracketsLogged) {
  struct Case {
    std::string text, expected;
    int errors;
  };
  // A stray closing bracket is dropped, which leaves two spaces in "a  b". A second opening
  // bracket is dropped as well, so "[a[b]" looks up "ab". An id that is never closed is lost with
  // its text. Each of these logs one error.
  const std::vector<Case> cases = {
      {"Press [play] to [listen].", "Press <play> to <listen>.", 0},
      {"a ] b", "a  b", 1},
      {"[a[b]c", "<ab>c", 1},
      {"tail [open", "tail ", 1},
      {"none", "none", 0},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so errors of earlier cases are not counted.
    testing_support::LogCapture log;
    EXPECT_EQ(HelpSheetText::ReplaceIds(c.text, &Translate), c.expected) << c.text;
    EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << c.text;
  }
}

TEST(HelpSheetTest, ImagesFillThePlaceholdersInOrderWithTheirSizesScaled) {
  struct Case {
    std::string text, codes;
    float scale;
    std::string expected;
  };
  // Codes are split at & and go to the placeholders in order, with percentages multiplied by the
  // scale: 150 * 2 = 300 and 12.5 * 2 = 25. Spare codes are dropped, and a size that is not a
  // number stays as it is. In the "{}&Z" case the first code is itself "{}", so the search must go
  // on behind the inserted text, or Z would replace it.
  const std::vector<Case> cases = {
      {"A {} and {}.", "<size=150%>X</size>&<size=12.5%>Y</size>", 2, "A <size=300%>X</size> and <size=25%>Y</size>."},
      {"No images {}", "", 1, "No images {}"},
      {"First empty {}", "&<b>ignored</b>", 1, "First empty {}"},
      {"{}{}", "{}&Z", 1, "{}Z"},
      {"One {}", "P&Q", 1, "One P"},
      {"Odd {}", "size=big%", 0.5f, "Odd size=big%"},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpSheetText::InsertImages(c.text, c.codes, c.scale), c.expected) << c.text;
}

TEST(HelpSheetTest, SearchMatchesCharactersWithCaseFoldedBeyondAscii) {
  struct Case {
    std::string text, pattern;
    bool caseSensitive, wholeWord;
    std::vector<int> starts;
  };
  // Starts are counted in code points: 休止 follows three ideographs and starts at 3, where UTF-8
  // bytes would give 9. Matches do not overlap, so "aa" is found in "aaaa" at 0 and 2 but not at
  // 1. An empty pattern finds nothing.
  const std::vector<Case> cases = {
      {"a tie and ties", "tie", false, true, {2}},
      {"a tie and ties", "tie", false, false, {2, 10}},
      {"Tie the tie", "tie", true, false, {8}},
      {"Tie the tie", "tie", false, false, {0, 8}},
      {"Tie the tie", "TIE", false, true, {0, 8}},
      // Code points, not bytes: each ideograph counts as one.
      {"音符和休止符", "休止", false, false, {3}},
      {"延音线 tie", "tie", false, true, {4}},
      {"NOTAÇÃO e notação", "notação", false, false, {0, 10}},
      {"NOTAÇÃO e notação", "notação", true, false, {10}},
      {"Ärger ärgerlich", "ärger", false, true, {0}},
      {"ΣΟΦΊΑ σοφία", "σοφία", false, false, {0, 6}},
      {"aaaa", "aa", false, false, {0, 2}},
      {"anything", "", false, false, {}},
      {"(tie) x", "(tie)", false, true, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> starts;
    const auto text = engine::DecodeUtf8(c.text);
    const auto pattern = engine::DecodeUtf8(c.pattern);
    for (const auto& m : HelpTextSearch::FindAll(text, pattern, c.caseSensitive, c.wholeWord)) {
      starts.push_back(m.start);
      // Folding must not change the length, so a match is as long as the pattern.
      EXPECT_EQ(m.endPlusOne - m.start, static_cast<int>(pattern.size()));
    }
    EXPECT_EQ(starts, c.starts) << c.text << " / " << c.pattern;
  }
}

TEST(HelpSheetTest, CaseFoldingPairsUpperAndLowerLetters) {
  // 0x3C2 and 0x3C3 are both small sigmas, the first used at the end of a word, and have to fold
  // together. 0x178 and 0xFF lie in different blocks, so no fixed offset within a block pairs
  // them.
  const std::vector<std::pair<char32_t, char32_t>> pairs = {
      {U'A', U'a'}, {0xC9, 0xE9}, {0xC7, 0xE7}, {0x100, 0x101}, {0x141, 0x142}, {0x178, 0xFF},
      {0x391, 0x3B1}, {0x3A3, 0x3C3}, {0x3C2, 0x3C3}, {0x410, 0x430}, {0x401, 0x451}, {0xFF21, 0xFF41}};
  for (auto [upper, lower] : pairs) {
    EXPECT_EQ(HelpTextSearch::FoldCase(upper), HelpTextSearch::FoldCase(lower)) << std::hex << static_cast<uint32_t>(upper);
  }
  // The multiplication sign lies among the Latin capitals but has no case; adding the usual 0x20
  // would turn it into 0xF7, the division sign.
  EXPECT_EQ(HelpTextSearch::FoldCase(0xD7), 0xD7u);
  EXPECT_EQ(HelpTextSearch::FoldCase(0x4E2D), 0x4E2Du);
}
