/*
 * Tests the help browser, which builds a tree of sections from a sheet of text entries and
 * searches their bodies. Typed text is searched only after a delay, so the tests type, step time
 * forward and then read the occurrences, the counter and the highlight colours. Most of them use
 * the same small sheet with five hits for "tie", and each opens a new browser, so no search or
 * open section carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/help/HelpSectionObject.h"
#include "editor/help/HelpTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/ui/UISimpleQuad.h"

using namespace melodeck;
using help_test::HelpFixture;
using help_test::Sheet;

namespace {

// Five occurrences of "tie": two in the notes body, two in its subsection's body, one in a link.
const std::string kSheet = Sheet(
    ",notes,,Notes,\n"
    ",notes-body,,Tap a note to select it. A tie joins two notes of one pitch; a second tie goes on.,\n"
    ",notes-add,,Adding notes,\n"
    ",notes-add-body,,Drag a note from the library. Ties and slurs: draw a tie between notes.,\n"
    ",zoom-mobile,,Pinch,\n"
    ",tempo,,Tempo,\n"
    ",tempo-body,,The <link=\"tempo-mark\">tie of tempo</link> sets the speed.,");

// The counter reads as the focused hit over the total, counted from one, while CurrentOccurrence
// and MoveToOccurrence count from zero.
std::string Counter(const HelpController& c) { return c.numberOccurrencesText->text(); }

}  // namespace

// Of the sheet's entries only Notes and Tempo become top sections: "notes-add" is nested under
// "notes", and "zoom-mobile" doesn't appear at the top level. The link markup is taken out of the
// stored body.
TEST(HelpBrowserTest, TheTreeStartsCollapsedWithBodiesAndSubsectionsHidden) {
  HelpFixture f;
  auto* dialog = f.OpenBrowser(kSheet);
  HelpController& c = *dialog->Controller();
  ASSERT_TRUE(c.IsBuilt());
  const auto& top = c.SectionsObjects();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->Title->text(), "Notes");
  EXPECT_EQ(top[1]->Title->text(), "Tempo");
  ASSERT_TRUE(top[0]->SubSections.has_value());
  ASSERT_EQ(top[0]->SubSections->size(), 1u);
  const HelpSectionObject& add = *(*top[0]->SubSections)[0];
  EXPECT_EQ(add.Title->text(), "Adding notes");
  EXPECT_FALSE(add.gameObject().activeSelf());
  EXPECT_FALSE(top[0]->BodyContainer->activeSelf());
  EXPECT_FALSE(top[0]->IsSectionActivated());
  EXPECT_EQ(top[1]->helpSection.Body, U"The tie of tempo sets the speed.");

  // A tap on the header opens the section, a second one closes it.
  f.Click(*top[0]->HeaderButton);
  EXPECT_TRUE(top[0]->IsSectionActivated());
  EXPECT_TRUE(top[0]->BodyContainer->activeSelf());
  EXPECT_TRUE(add.gameObject().activeSelf());
  f.Click(*top[0]->HeaderButton);
  EXPECT_FALSE(top[0]->IsSectionActivated());
}

TEST(HelpBrowserTest, ASheetWithoutEntriesShowsAnEmptyBrowser) {
  HelpFixture f;
  auto* dialog = f.OpenBrowser(Sheet(""));
  EXPECT_TRUE(dialog->Controller()->IsBuilt());
  EXPECT_TRUE(dialog->Controller()->SectionsObjects().empty());
}

TEST(HelpBrowserTest, OneCharacterWaitsHalfASecondLongerTextsAQuarterAndEachKeystrokeRestarts) {
  HelpFixture f;
  HelpController& c = *f.OpenBrowser(kSheet)->Controller();
  HelpFixture::Type(c, "t");
  f.StepSeconds(0.45f);
  EXPECT_TRUE(c.OccurrencesList().empty());
  f.StepSeconds(0.1f);
  EXPECT_FALSE(c.OccurrencesList().empty());

  HelpFixture::Type(c, "ti");
  f.StepSeconds(0.2f);
  HelpFixture::Type(c, "tie");
  f.StepSeconds(0.2f);
  EXPECT_TRUE(c.IsSearching());
  f.StepSeconds(0.1f);
  EXPECT_FALSE(c.IsSearching());
  EXPECT_EQ(c.OccurrencesList().size(), 5u);
  EXPECT_EQ(Counter(c), "1/5");
  EXPECT_TRUE(c.occurrenceDownButton->interactable());
  EXPECT_TRUE(c.clearSearchButton->interactable());
}

TEST(HelpBrowserTest, HitsAreCoveredLineByLineAndKnowTheirLink) {
  HelpFixture f;
  HelpController& c = *f.OpenBrowser(kSheet)->Controller();
  HelpFixture::Type(c, "tie");
  f.StepSeconds(0.4f);
  ASSERT_EQ(c.OccurrencesList().size(), 5u);
  const HelpOccurrence& linked = c.OccurrencesList().back();
  EXPECT_EQ(linked.LinkID, "tempo-mark");
  // Positions count characters of the body without its markup: "The " takes 0 to 3, so "tie"
  // starts at 4 and the exclusive end is 7.
  EXPECT_EQ(linked.StartIndex, 4);
  EXPECT_EQ(linked.EndIndexPlusOne, 7);
  EXPECT_FALSE(c.OccurrencesList().front().LinkID.has_value());
  for (const auto& occurrence : c.OccurrencesList()) {
    // One highlight per line of text that a hit covers; each hit here fits on a single line.
    ASSERT_EQ(occurrence.highlightGraphics.size(), 1u);
    const auto& quad = *occurrence.highlightGraphics[0];
    const auto& rect = dynamic_cast<const engine::RectTransform&>(quad.transform());
    EXPECT_GT(rect.rectSize().x, 10.0f);
    EXPECT_GT(rect.rectSize().y, 10.0f);
    // The highlight is a child of the object that holds the text, so it moves with that text when
    // the content scrolls.
    EXPECT_NE(quad.transform().parent()->gameObject().GetComponent<engine::Text>(), nullptr);
  }
  // The focused hit has its own colour.
  EXPECT_EQ(c.OccurrencesList()[0].highlightGraphics[0]->color(), c.focusedHighlightColor);
  EXPECT_EQ(c.OccurrencesList()[1].highlightGraphics[0]->color(), c.defaultHighlightColor);
  // Sections whose bodies matched are open.
  EXPECT_TRUE(c.SectionsObjects()[0]->IsSectionActivated());
  EXPECT_TRUE(c.SectionsObjects()[1]->IsSectionActivated());

  // Whole words leave out "Ties"; case sensitivity leaves out nothing here but finds no "TIE".
  c.OnWholeWordTogglePress(true);
  f.StepSeconds(0.4f);
  EXPECT_EQ(c.OccurrencesList().size(), 4u);
  HelpFixture::Type(c, "TIE");
  c.OnCaseSensitiveTogglePress(true);
  f.StepSeconds(0.4f);
  EXPECT_TRUE(c.OccurrencesList().empty());
  EXPECT_EQ(Counter(c), "0/0");
  EXPECT_FALSE(c.occurrenceUpButton->interactable());
  // An empty search closes every section.
  HelpFixture::Type(c, "");
  // A single step is enough here: an empty search doesn't wait for the typing delay.
  f.Step();
  EXPECT_FALSE(c.SectionsObjects()[0]->IsSectionActivated());
  EXPECT_FALSE(c.clearSearchButton->interactable());
  EXPECT_FALSE(c.numberOccurrencesText->gameObject().activeInHierarchy());
}

TEST(HelpBrowserTest, SteppingWrapsAtBothEnds) {
  HelpFixture f;
  HelpController& c = *f.OpenBrowser(kSheet)->Controller();
  HelpFixture::Type(c, "tie");
  f.StepSeconds(0.4f);
  ASSERT_EQ(Counter(c), "1/5");
  f.Click(*c.occurrenceUpButton);
  EXPECT_EQ(Counter(c), "5/5");
  EXPECT_EQ(c.OccurrencesList()[4].highlightGraphics[0]->color(), c.focusedHighlightColor);
  EXPECT_EQ(c.OccurrencesList()[0].highlightGraphics[0]->color(), c.defaultHighlightColor);
  f.Click(*c.occurrenceDownButton);
  EXPECT_EQ(Counter(c), "1/5");
  // Four steps from the first hit reach 5/5 without wrapping; only the click after them wraps.
  for (int i = 0; i < 4; ++i) f.Click(*c.occurrenceDownButton);
  EXPECT_EQ(Counter(c), "5/5");
  f.Click(*c.occurrenceDownButton);
  EXPECT_EQ(Counter(c), "1/5");
}

TEST(HelpBrowserTest, FocusingAHitInACollapsedSubsectionOpensItsSections) {
  HelpFixture f;
  HelpController& c = *f.OpenBrowser(kSheet)->Controller();
  HelpFixture::Type(c, "tie");
  f.StepSeconds(0.4f);
  HelpSectionObject& notes = *c.SectionsObjects()[0];
  HelpSectionObject& add = *(*notes.SubSections)[0];
  // Closes the subsection before its parent, so that both levels are shut and focusing the hit has
  // to open both again.
  add.ChangeSectionState(false);
  notes.ChangeSectionState(false);
  ASSERT_FALSE(add.gameObject().activeSelf());
  // Index 2 is the third hit: 0 and 1 lie in the body of Notes, 2 is the "Ties" in the subsection.
  // The counter shows it as 3/5.
  c.MoveToOccurrence(2);
  EXPECT_TRUE(notes.IsSectionActivated());
  EXPECT_TRUE(add.IsSectionActivated());
  EXPECT_TRUE(add.gameObject().activeSelf());
  EXPECT_EQ(Counter(c), "3/5");
}

TEST(HelpBrowserTest, ClearingEmptiesTheFieldAndShowsTheTop) {
  HelpFixture f;
  HelpController& c = *f.OpenBrowser(kSheet)->Controller();
  HelpFixture::Type(c, "tie");
  f.StepSeconds(0.4f);
  f.Click(*c.clearSearchButton);
  f.Step();
  EXPECT_EQ(c.searchInputField->text(), "");
  EXPECT_TRUE(c.OccurrencesList().empty());
  // An anchored position of 0 means that the content is scrolled to its top.
  EXPECT_NEAR(c.content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST(HelpBrowserTest, SearchForRunsWithItsOwnAutoFocusChoice) {
  HelpFixture f;
  HelpController& c = *f.OpenBrowser(kSheet)->Controller();
  // The false applies to this search only: the browser's own autoFocusFirstSearchOccurrence must
  // still be true right after the call. The returned handle reports when the delayed search has
  // finished.
  engine::RoutineHandle search = c.SearchFor("tie", false);
  EXPECT_TRUE(c.autoFocusFirstSearchOccurrence);
  EXPECT_TRUE(search.valid());
  f.StepSeconds(0.4f);
  EXPECT_TRUE(search.isDone());
  ASSERT_EQ(c.OccurrencesList().size(), 5u);
  // Without auto-focus the first hit keeps the plain colour.
  EXPECT_EQ(c.OccurrencesList()[0].highlightGraphics[0]->color(), c.defaultHighlightColor);
}
