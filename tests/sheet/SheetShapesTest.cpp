#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "sheet/SheetShapes.h"

// The hover outlines are drawn sliced: the middle of the picture, which is stretched over the
// element, must be clear and the edge drawn.
TEST(SheetShapesTest, OutlinesAreClearInsideTheirSlicedBorders) {
  for (bool rounded : {true, false}) {
    SCOPED_TRACE(rounded ? "round" : "straight");
    const auto sprite = melodeck::SheetShapes::Outline(rounded);
    const engine::Texture2D& texture = *sprite->texture();
    const int w = texture.width(), h = texture.height();
    EXPECT_EQ(texture.GetPixel(w / 2, h / 2).a, 0);
    EXPECT_GT(texture.GetPixel(w / 2, 1).a, 0);
    EXPECT_LT(sprite->border().x, static_cast<float>(w) / 2);
  }
}
