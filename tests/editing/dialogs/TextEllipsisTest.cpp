/*
 * Gives a text of fixed width a name through TextEllipsis, runs a frame and checks what is shown:
 * the whole name, or a beginning of it followed by an ellipsis that together fit the width.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/TextEllipsis.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

TEST(TextEllipsisTest, ALongNameIsCutOnACharacterWithAnEllipsisAndAShortOneStaysWhole) {
  dialog_test::DialogFixture f;
  // A width of 0 leaves the name whole. The Chinese characters take three bytes each in UTF-8, so
  // a cut counted in bytes could split one.
  const struct {
    std::string name;
    float width;
    bool cut;
  } cases[] = {{"Violin", 200, false},
               {"Helles akustisches Klavier mit langem Namen", 160, true},
               {"明亮的原声钢琴明亮的原声钢琴", 90, true},
               {"Flute", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& rect = f.w.ui.Rect("Name", 10, 10, c.width, 30);
    auto* text = rect.gameObject().AddComponent<engine::Text>();
    text->Configure([](engine::TextSettings& s) { s.wrapping = engine::TextWrapping::NoWrap; });
    auto* ellipsis = rect.gameObject().AddComponent<TextEllipsis>();
    ellipsis->text = text;
    ellipsis->SetText(c.name);
    f.Step();
    EXPECT_EQ(ellipsis->FullText(), c.name);
    if (!c.cut) {
      EXPECT_EQ(text->text(), c.name);
      continue;
    }
    const std::string& shown = text->text();
    // The ellipsis is one character but three bytes in UTF-8; with a shorter string, size() - 3
    // would wrap around in the lines below.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(c.name.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << "a prefix of whole characters";
    EXPECT_LE(engine::TextLayout::PreferredSize(shown, text->settings(), 0).x, c.width);
    rect.set_sizeDelta({2000, 30});
    f.Step();
    EXPECT_EQ(text->text(), c.name) << "room again shows it whole";
  }
}

}  // namespace
