/*
 * Drives the list of the file browser with keys and mouse and checks the selection, sorting,
 * column widths, column order and scrolling. The fixture writes five files and opens a browser on
 * them, and its helpers feed simulated keys into the input and step frames so that the browser
 * sees each press and release. Most checks compare three things that can drift apart: the
 * highlighted line, the text in the name field and the current folder. The header and the lines
 * are checked together, because a change to a header column must reach the cells below it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "io/filebrowser/FileBrowserColumn_Text.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserHeader.h"
#include "io/filebrowser/support/FileBrowserTestSupport.h"

using namespace melodeck;
namespace fs = std::filesystem;
using engine::KeyCode;
using filebrowser_test::FileBrowserFixture;
using Names = std::vector<std::string>;

namespace {

const ExtensionFilter kXml{"MusicXML", {"xml"}};

// Keys and the list: a browser on five files (a.xml to e.xml, sizes 5 down to 1 bytes).
class FileBrowserListTest : public ::testing::Test, public FileBrowserFixture {
 protected:
  // Sizes fall as names rise, so sorting by size gives exactly the reverse of sorting by name and
  // the two cannot be confused.
  FileBrowserDialog* OpenFiveFiles(bool isExport = false) {
    int size = 5;
    for (const char* name : {"a.xml", "b.xml", "c.xml", "d.xml", "e.xml"}) Write(name, std::string(static_cast<size_t>(size--), 'x'));
    // Save mode starts with the title "Typed" in the name field; open mode starts without one.
    browser = OpenBrowser(isExport, {kXml}, isExport ? std::optional<std::string>("Typed") : std::nullopt);
    return browser;
  }
  // The index of the one highlighted line, -1 for none, -2 for several.
  int Highlighted() const {
    int found = -1;
    for (size_t i = 0; i < browser->fileBrowserLines.size(); ++i) {
      // The first selected line stores its index, and a second one turns the result into -2. It
      // stays -2 however many follow, because only -1 is replaced by an index.
      if (browser->fileBrowserLines[i]->IsSelected()) found = found == -1 ? static_cast<int>(i) : -2;
    }
    return found;
  }
  // A key is "held" for as long as it stays in this set, while "down" marks the press itself.
  // Without an entry in "down" a held key does not count as freshly pressed.
  void Hold(KeyCode key) { w.ui.input->held.insert(key); }
  void Let(KeyCode key) { w.ui.input->held.erase(key); }
  // A press of `key` while `modifier` is held (None: alone).
  void Press(KeyCode key, KeyCode modifier = KeyCode::None) {
    // The modifier goes in first so that the frame stepped below sees both keys together. The last
    // Step lets the browser see a frame with the keys released, so that the next call is a new
    // press.
    if (modifier != KeyCode::None) Hold(modifier);
    Hold(key);
    w.ui.input->down.insert(key);
    Step();
    Let(key);
    if (modifier != KeyCode::None) Let(modifier);
    Step();
  }

  FileBrowserDialog* browser = nullptr;
};

TEST_F(FileBrowserListTest, ArrowsStepTheSelectionAndWrapOnAPress) {
  OpenFiveFiles();
  // This local type hides the fixture's Step function inside the test, so frames are advanced only
  // through Press here.
  struct Step {
    KeyCode key;
    int highlighted;
    const char* name;
  };
  const Step steps[] = {
      {KeyCode::DownArrow, 0, "a.xml"},  // the first press selects the line at the index without moving
      {KeyCode::DownArrow, 1, "b.xml"},
      {KeyCode::UpArrow, 0, "a.xml"},
      {KeyCode::UpArrow, 4, "e.xml"},  // a fresh press on the first line wraps to the last
      {KeyCode::DownArrow, 0, "a.xml"},
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(Highlighted(), s.highlighted);
    EXPECT_EQ(browser->fileNameInputField->text(), s.name);
  }
}

TEST_F(FileBrowserListTest, AHeldArrowRepeatsAfterHalfASecondAndStopsAtTheEnd) {
  OpenFiveFiles();
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Highlighted(), 1);
  Hold(KeyCode::UpArrow);
  w.ui.input->down.insert(KeyCode::UpArrow);
  Step();
  EXPECT_EQ(Highlighted(), 0);
  w.StepFor(0.4f);
  EXPECT_EQ(Highlighted(), 0) << "no repeat within the hold delay";
  w.StepFor(0.5f);
  EXPECT_EQ(Highlighted(), 0) << "holding stops at the first line";
  // The release gets a frame of its own before the other arrow goes down, so the hold time starts
  // anew.
  Let(KeyCode::UpArrow);
  Step();
  Hold(KeyCode::DownArrow);
  w.ui.input->down.insert(KeyCode::DownArrow);
  Step();
  EXPECT_EQ(Highlighted(), 1);
  w.StepFor(0.45f);
  EXPECT_EQ(Highlighted(), 1);
  w.StepFor(0.2f);
  EXPECT_EQ(Highlighted(), 4) << "repeating once a frame at most, stopping at the last line";
  Let(KeyCode::DownArrow);
}

TEST_F(FileBrowserListTest, KeysOfTheButtonsAndTheFocusedTextFields) {
  fs::create_directory(dir.path() / "Sub");
  OpenFiveFiles();
  browser->OnLineDoubleClick(browser->fileBrowserLines[0].get());
  ASSERT_EQ(browser->currentDirectory(), dir.path() / "Sub");

  struct Case {
    const char* what;
    bool focusName;
    KeyCode key;
    KeyCode modifier;
    fs::path folder;  // where the browser is afterwards
  };
  // The order of the cases matters, as each starts in the folder where the one before it ended:
  // Sub, the starting folder, Sub again, and then the starting folder. The last case stays there
  // because Left without Alt only moves the cursor in the field.
  const Case cases[] = {
      {"Alt+Left goes back", false, KeyCode::LeftArrow, KeyCode::LeftAlt, dir.path()},
      {"Alt+Right goes forward", false, KeyCode::RightArrow, KeyCode::LeftAlt, dir.path() / "Sub"},
      {"Alt+Up goes up, also from a focused field", true, KeyCode::UpArrow, KeyCode::RightAlt, dir.path()},
      {"Left alone is the field's", true, KeyCode::LeftArrow, KeyCode::None, dir.path()},
  };
  for (const Case& c : cases) {
    if (c.focusName) {
      Click(*browser->fileNameInputField);
      ASSERT_TRUE(browser->fileNameInputField->isFocused());
    }
    Press(c.key, c.modifier);
    EXPECT_EQ(browser->currentDirectory(), c.folder) << c.what;
  }

  // With the name field focused, arrows, Return and Escape are the field's.
  ASSERT_TRUE(browser->fileNameInputField->isFocused());
  // The focus is still in the name field from the last case, so the press must not reach the list
  // and no line is highlighted.
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Highlighted(), -1);
  Press(KeyCode::Escape);
  EXPECT_TRUE(browser->isShowing());
  // Without focus they act: Down selects, Return opens the selection (a folder: it opens).
  engine::EventSystem::current()->SetSelectedGameObject(nullptr);
  // The field learns of the lost focus in the next frame, so one is stepped before the keys are
  // tried again.
  Step();
  ASSERT_FALSE(browser->fileNameInputField->isFocused());
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Highlighted(), 0);
  Press(KeyCode::Return);
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "Sub");
  // Escape was ignored above while the field had the focus; now it must close the browser, and
  // Close waits for that to finish.
  Press(KeyCode::Escape);
  Close();
  EXPECT_EQ(engine::GameObject::FindObjectOfType<FileBrowserDialog>(), nullptr) << "Escape cancels";
}

TEST_F(FileBrowserListTest, ReturnConfirmsTheSelectedFileOrTheTypedName) {
  OpenFiveFiles();
  Press(KeyCode::DownArrow);
  Press(KeyCode::Return);
  ASSERT_EQ(confirmed.size(), 1u) << "open mode: Return opens the selected file";
  EXPECT_EQ(confirmed[0].path, (dir.path() / "a.xml").string());
  // A false answer leaves the browser open, so the test destroys it itself before opening one in
  // save mode.
  confirmed[0].done(false);
  browser->Destroy();
  Step(2);

  browser = OpenBrowser(true, {kXml}, "Typed");
  Click(*browser->fileNameInputField);
  // No line is selected here, so Return confirms the typed name, which gets the filter's
  // extension. The list of confirmations was not emptied, hence the count of 2.
  Press(KeyCode::Return);
  ASSERT_EQ(confirmed.size(), 2u) << "save mode: Return in the name field confirms";
  EXPECT_EQ(confirmed[1].path, (dir.path() / "Typed.xml").string());
}

TEST_F(FileBrowserListTest, ResortingKeepsTheSelectionPlaceAndTheTypedName) {
  OpenFiveFiles();
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Highlighted(), 1);
  browser->SetSortType(FileBrowserColumnType::Size, SortType::Ascending);
  EXPECT_EQ(Listed(*browser), (Names{"e.xml", "d.xml", "c.xml", "b.xml", "a.xml"}));
  EXPECT_EQ(Highlighted(), 1) << "the highlighted place stays; it shows another entry now";
  EXPECT_EQ(browser->listSelection().CurrentIndex(), 1);
  EXPECT_EQ(browser->fileNameInputField->text(), "b.xml");
  EXPECT_EQ(browser->header->CurrentColumnType(), FileBrowserColumnType::Size);
}

TEST_F(FileBrowserListTest, HeaderClicksCycleTheSortOfOneColumn) {
  OpenFiveFiles();
  FileBrowserHeader& header = *browser->header;
  EXPECT_EQ(header.CurrentColumnType(), FileBrowserColumnType::Name);
  EXPECT_EQ(header.CurrentSortType(), SortType::Ascending);
  FileBrowserHeaderColumn* size = nullptr;
  for (const auto& column : header.columns) {
    if (column->ColumnType() == FileBrowserColumnType::Size) size = column.get();
  }
  ASSERT_NE(size, nullptr);
  // The list is sorted by name at first, so the first click on Size starts with ascending. Further
  // clicks switch between the two directions and do not return to None.
  const SortType expected[] = {SortType::Ascending, SortType::Descending, SortType::Ascending};
  for (SortType sort : expected) {
    Click(*size);
    Step(40);  // no double clicks here
    EXPECT_EQ(size->GetSortType(), sort);
    EXPECT_EQ(header.CurrentColumnType(), FileBrowserColumnType::Size);
    for (const auto& column : header.columns) {
      if (column.get() != size) {
        // Only one column sorts at a time, so each click must also leave the other columns
        // unsorted with their arrows hidden.
        EXPECT_EQ(column->GetSortType(), SortType::None);
        EXPECT_FALSE(column->arrowImage->gameObject().activeSelf());
      }
    }
  }
  EXPECT_EQ(Listed(*browser), (Names{"e.xml", "d.xml", "c.xml", "b.xml", "a.xml"}));
}

TEST_F(FileBrowserListTest, ColumnWidthsReachEveryLineAndStopAtTheirMinimum) {
  OpenFiveFiles();
  FileBrowserHeader& header = *browser->header;
  const int nameIndex = 1;
  ASSERT_EQ(header.columns[nameIndex]->ColumnType(), FileBrowserColumnType::Name);
  header.SetWidth(nameIndex, 420);
  // A width of 10 is below the column's minimum, so the minimum is used instead, in the header and
  // in every line. Size is the last column, which is why back() finds it below.
  header.SetWidth(FileBrowserColumnType::Size, 10);
  const float minimum = header.columns.back()->layoutElement->minWidthValue;
  for (const auto& line : browser->fileBrowserLines) {
    EXPECT_EQ(line->columns[nameIndex]->Width(), 420);
    EXPECT_EQ(line->columns.back()->Width(), minimum);
  }
  // The template is what later lines are copied from, so it has to follow the header along with
  // the lines on screen.
  EXPECT_EQ(browser->lineTemplate->columns[nameIndex]->Width(), 420) << "lines made later match";

  // Dragging the separator right of the name column widens it by the pointer's way.
  FileBrowserHeaderSeparator& separator = *header.separators[nameIndex];
  Step();
  // Corners 0 and 2 lie diagonally opposite each other, so their mean is the separator's centre,
  // where the pointer is sure to hit it.
  const auto corners = dynamic_cast<engine::RectTransform&>(separator.transform()).GetWorldCorners();
  const float x = (corners[0].x + corners[2].x) / 2, y = (corners[0].y + corners[2].y) / 2;
  w.ui.MoveMouse(x, y);
  EXPECT_TRUE(separator.isPointerOver());
  w.ui.Press();
  // The drag goes left by 60 in two moves, so the column shrinks from 420 to 360. A width that
  // added up each move's full distance from the start would lose 90 instead.
  w.ui.MoveMouse(x - 30, y);
  w.ui.MoveMouse(x - 60, y);
  w.ui.Release();
  EXPECT_NEAR(header.columns[nameIndex]->Width(), 360, 0.5f);
  EXPECT_NEAR(browser->fileBrowserLines[0]->columns[nameIndex]->Width(), 360, 0.5f);
}

TEST_F(FileBrowserListTest, DraggingAHeaderColumnMovesItsCellsInEveryLine) {
  OpenFiveFiles();
  FileBrowserHeader& header = *browser->header;
  Step();
  auto centre = [](const engine::Component& c) {
    const auto corners = dynamic_cast<engine::RectTransform&>(c.transform()).GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  };
  const engine::Vector2 from = centre(*header.columns[2]);  // created
  const engine::Vector2 to = centre(*header.columns[3]);    // modified
  w.ui.MoveMouse(from.x, from.y);
  w.ui.Press();
  // The pointer moves in eight small steps, as a real drag would, and ends 20 past the centre of
  // the target column so that the two columns swap.
  for (int i = 1; i <= 8; ++i) w.ui.MoveMouse(from.x + (to.x - from.x) * static_cast<float>(i) / 8 + 20, from.y);
  EXPECT_TRUE(header.IsDraggingColumn());
  EXPECT_TRUE(header.draggableColumn->gameObject().activeSelf());
  w.ui.Release();
  EXPECT_FALSE(header.IsDraggingColumn());
  EXPECT_FALSE(header.draggableColumn->gameObject().activeSelf());
  EXPECT_EQ(header.columns[2]->ColumnType(), FileBrowserColumnType::ModificationDate);
  EXPECT_EQ(header.columns[3]->ColumnType(), FileBrowserColumnType::CreationDate);
  // Checking the template next to a visible line shows that lines made later will have the new
  // order too.
  for (const FileBrowserLine* line : {browser->lineTemplate.get(), browser->fileBrowserLines[0].get()}) {
    EXPECT_EQ(line->columns[2]->ColumnType(), FileBrowserColumnType::ModificationDate);
    EXPECT_EQ(line->columns[3]->ColumnType(), FileBrowserColumnType::CreationDate);
    // The place on screen follows the order among siblings, so the cells must have moved there as
    // well as in the vector.
    EXPECT_LT(line->columns[2]->transform().GetSiblingIndex(), line->columns[3]->transform().GetSiblingIndex());
  }
  EXPECT_EQ(header.CurrentSortType(), SortType::Ascending) << "a drag is no click";
}

TEST_F(FileBrowserListTest, ScrollingBringsTheSelectedLineIntoView) {
  // Forty files, file100.xml to file139.xml, are more than the view holds. The equal number of
  // digits keeps their order as text the same as by number.
  for (int i = 0; i < 40; ++i) Write("file" + std::to_string(100 + i) + ".xml");
  browser = OpenBrowser(false, {kXml});
  Step(3);
  const float top = browser->verticalSlider->value();
  EXPECT_EQ(top, 1) << "the list starts at its top";
  Press(KeyCode::DownArrow);
  EXPECT_EQ(browser->verticalSlider->value(), top) << "a line fully in view does not scroll";
  // A press of Up on the first line wraps to the last, index 39, which lies far below the view and
  // forces the list to scroll. The slider runs from 1 at the top to 0 at the bottom.
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Highlighted(), 39);
  Step(2);
  EXPECT_LT(browser->verticalSlider->value(), 0.05f) << "the last line brings the list to its bottom";
  // Wrapping the other way must bring the list back up to the first line.
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Highlighted(), 0);
  Step(2);
  EXPECT_GT(browser->verticalSlider->value(), 0.95f);

  // With no more lines than the view holds there is nothing to scroll.
  browser->Destroy();
  Step(2);
  // The long list is cleared so that only one line remains and the content is shorter than the
  // view.
  for (int i = 0; i < 40; ++i) fs::remove(dir.path() / ("file" + std::to_string(100 + i) + ".xml"));
  Write("only.xml");
  browser = OpenBrowser(false, {kXml});
  Press(KeyCode::DownArrow);
  const float before = browser->verticalSlider->value();
  // Moving the line by 4000 puts it out of view by force, so ScrollToElement cannot return merely
  // because the line is visible. It has to cope with a list that has no way to scroll.
  browser->fileBrowserLines[0]->RectTransform()->set_anchoredPosition({0, 4000});
  browser->ScrollToElement(*browser->fileBrowserLines[0]->RectTransform());
  EXPECT_EQ(browser->verticalSlider->value(), before) << "out of view, but there is nothing to scroll";
}

}  // namespace
