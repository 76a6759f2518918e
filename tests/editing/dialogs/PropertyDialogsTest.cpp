/*
 * Covers the dialogs for a score's title, author and tag colour, for part names, and for picking a
 * colour. Confirm callbacks copy the dialog's values into fixture fields, which the tests then
 * compare with what was passed in, typed or clicked. Colours travel as optional hex text in the
 * score dialog and as optional colour values in the picker, where an empty optional means no
 * colour.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/dialogs/HexColorText.h"
#include "editing/dialogs/PartNameDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/settings/NoteColors.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

class PropertyDialogsTest : public ::testing::Test {
 protected:
  // Title and author are fixed because most tests vary only the colour. The values are read at the
  // moment of confirming, through the info pointer that Create has filled by then.
  ScoreInfoDialog* OpenInfo(const std::optional<std::string>& color) {
    info = ScoreInfoDialog::Create("Ode", "Someone", color, [this] {
      ++confirms;
      hex = info->HexColor();
      title = info->ScoreTitleNewText();
      author = info->ScoreAuthorNewText();
    }, [this] { ++cancels; });
    f.Open();
    return info;
  }
  bool CrossShown() const { return info->crossImage->gameObject().activeSelf(); }

  dialog_test::DialogFixture f;
  ScoreInfoDialog* info = nullptr;
  int confirms = 0, cancels = 0;
  // Starts as neither empty nor a hex colour, so a confirmed "no colour" can be told apart from a
  // callback that never ran.
  std::optional<std::string> hex = "unset";
  std::string title, author;
};

// An empty string differs from an absent colour when shown, as it gets the picture for several
// tags, but both show the cross and it is read back as no colour.
TEST_F(PropertyDialogsTest, AnEmptyColourShowsSeveralTagsAndReadsBackAsNoColour) {
  OpenInfo("");
  EXPECT_EQ(info->tagImage->sprite(), info->multipleTagsSprite);
  EXPECT_TRUE(CrossShown());
  f.Confirm(*info);
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(hex, std::nullopt);
}

TEST_F(PropertyDialogsTest, AColourComesBackAsItWentInUntilNoColourIsPicked) {
  OpenInfo("#52B7A4");
  EXPECT_FALSE(CrossShown());
  EXPECT_EQ(info->tagImage->color(), *engine::Color::FromHex("52B7A4"));
  f.Click(*info->changeTagButton);
  f.Open();
  auto* picker = engine::GameObject::FindObjectOfType<ChooseColorDialog>();
  ASSERT_NE(picker, nullptr);
  // 26 palette colours plus the no-colour entry at index 0.
  EXPECT_EQ(picker->EntryCount(), 27);
  f.Click(*picker->Entry(0));
  f.Confirm(*picker);
  f.Close();
  EXPECT_TRUE(CrossShown());
  // Choosing no colour shows the single tag in white, not the several-tags picture that an empty
  // string gives.
  EXPECT_EQ(info->tagImage->sprite(), info->singleTagSprite);
  EXPECT_EQ(info->tagImage->color(), engine::Color::white());
  f.Confirm(*info);
  EXPECT_EQ(hex, std::nullopt);

  OpenInfo("#52B7A4");
  f.Confirm(*info);
  EXPECT_EQ(hex, std::optional<std::string>("#52B7A4"));
}

TEST_F(PropertyDialogsTest, APickedPaletteColourBecomesTheTag) {
  OpenInfo(std::nullopt);
  EXPECT_TRUE(CrossShown());
  f.Click(*info->changeTagButton);
  f.Open();
  auto* picker = engine::GameObject::FindObjectOfType<ChooseColorDialog>();
  EXPECT_EQ(picker->HighlightedEntry(), 0) << "no colour is the no-colour entry";
  // With the no-colour entry in front, entry 3 is Colors()[2].
  f.Click(*picker->Entry(3));
  EXPECT_EQ(picker->HighlightedEntry(), 3);
  f.Confirm(*picker);
  f.Close();
  f.Confirm(*info);
  const engine::Color chosen = NoteColors::Colors()[2];
  EXPECT_EQ(hex, HexColorText::Format(chosen));
  // A hash and six digits, so no alpha is written.
  EXPECT_EQ(hex->size(), 7u);
}

// Accepted is a hash followed by exactly six or eight hex digits, with nothing after them. Lower
// case is raised to upper case, and of eight digits the last two are dropped, so #52B7A480 reads
// as #52B7A4. A missing hash or a trailing space is enough to reject the text.
TEST_F(PropertyDialogsTest, MalformedColoursFromDiskAreNoColour) {
  const struct {
    const char* text;
    std::optional<std::string> read;
  } cases[] = {{"#", std::nullopt},       {"#12", std::nullopt},          {"#12345", std::nullopt},       {"#1234567", std::nullopt},
               {"#GGGGGG", std::nullopt}, {"52B7A4", std::nullopt},       {"#52B7A4 ", std::nullopt},     {"red", std::nullopt},
               {"#52b7a4", "#52B7A4"},    {"#52B7A480", "#52B7A4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    OpenInfo(c.text);
    EXPECT_EQ(CrossShown(), !c.read.has_value());
    f.Confirm(*info);
    f.Close();
    EXPECT_EQ(hex, c.read);
  }
}

// Surrounding spaces survive here, whereas the new score dialog trims its title and author.
TEST_F(PropertyDialogsTest, TextsComeBackAsTyped) {
  OpenInfo(std::nullopt);
  EXPECT_EQ(info->scoreNameNew->text(), "Ode");
  f.TypeInto(*info->scoreNameNew, "  Ode to Joy  ");
  f.TypeInto(*info->authorNameNew, "你好 ");
  f.Confirm(*info);
  EXPECT_EQ(title, "  Ode to Joy  ");
  EXPECT_EQ(author, "你好 ");
}

TEST_F(PropertyDialogsTest, CancellingTheScoreInfoRunsOnlyTheCancel) {
  OpenInfo("#52B7A4");
  f.TypeInto(*info->scoreNameNew, "Other");
  f.ClickOutside();
  EXPECT_EQ(confirms, 0);
  EXPECT_EQ(cancels, 1);
}

// Only the full name is edited, so the abbreviation must come back as it was passed in and not be
// derived from the new name.
TEST_F(PropertyDialogsTest, PartNamesComeBackAsTyped) {
  PartNameDialog* d = nullptr;
  std::string full, shortName;
  d = PartNameDialog::Create("Violin", "Vln.", [&] {
    full = d->PartName();
    shortName = d->PartAbbreviatedName();
  }, {});
  f.Open();
  EXPECT_EQ(d->partNameAbbreviated->text(), "Vln.");
  f.TypeInto(*d->partNameComplete, " Violin I ");
  f.Confirm(*d);
  EXPECT_EQ(full, " Violin I ");
  EXPECT_EQ(shortName, "Vln.");
}

class ChooseColorDialogTest : public ::testing::Test {
 protected:
  ChooseColorDialog* Open(bool insertNoColor, const std::optional<engine::Color>& current) {
    d = ChooseColorDialog::Create(insertNoColor, current, 7, "Pick", [this] { picked = d->NewColor(); }, {});
    f.Open();
    return d;
  }
  dialog_test::DialogFixture f;
  ChooseColorDialog* d = nullptr;
  // The outer optional tells whether the callback ran, the inner one whether a colour was chosen.
  std::optional<std::optional<engine::Color>> picked;
};

// The last entry is index 26 with the no-colour entry and 25 without it, and both must give the
// same last palette colour. With no current colour the highlight is on entry 0, or is -1 when
// there is no such entry.
TEST_F(ChooseColorDialogTest, TheLastPaletteColourCanBePickedWithAndWithoutTheNoColourEntry) {
  const engine::Color last = NoteColors::Colors().back();
  for (bool insertNoColor : {true, false}) {
    SCOPED_TRACE(insertNoColor);
    Open(insertNoColor, std::nullopt);
    ASSERT_EQ(d->EntryCount(), insertNoColor ? 27 : 26);
    EXPECT_EQ(d->HighlightedEntry(), insertNoColor ? 0 : -1);
    f.Click(*d->Entry(d->EntryCount() - 1));
    f.Confirm(*d);
    f.Close();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, std::optional<engine::Color>(last));
  }
}

// The last palette colour is at 25 in the palette and so at entry 26. A colour that matches no
// entry is not replaced by a near one: it comes back unchanged when nothing is clicked.
TEST_F(ChooseColorDialogTest, OpensOnItsColourAndKeepsItWithoutAClick) {
  const engine::Color last = NoteColors::Colors().back();
  Open(true, last);
  EXPECT_EQ(d->HighlightedEntry(), 26);
  EXPECT_EQ(d->title->text(), "Pick");
  f.Confirm(*d);
  EXPECT_EQ(*picked, std::optional<engine::Color>(last));

  Open(false, engine::Color(0.123f, 0.5f, 0.5f, 1));
  EXPECT_EQ(d->HighlightedEntry(), -1) << "a colour outside the palette marks nothing";
  f.Confirm(*d);
  EXPECT_EQ(*picked, std::optional<engine::Color>(engine::Color(0.123f, 0.5f, 0.5f, 1)));
}

}  // namespace
