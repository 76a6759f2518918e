/*
 * Turns the staff settings into a one-texel-wide column of colours and wraps it in a sprite. Rows
 * lists the colours from the bottom up, and Paint resamples that list to a texture of the wanted
 * height. GenerateSprite also attaches a StaffSource with its own copy of the rows, so a repaint
 * needs no configuration and later changes to the settings do not reach an existing sprite.
 */
#include "sheet/StaffTextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpriteSource.h"
#include "sheet/SheetConfig.h"

namespace melodeck {

namespace {

// The texture's rows from the bottom, as colours.
std::vector<engine::Color> Rows(const SheetConfig& c, bool isRhythmicSheet) {
  std::vector<engine::Color> rows;
  const int l = c.StaffLineHeightInPixels, s = c.StaffSpaceHeightInPixels, pad = c.StaffSpacePadHeightInPixels;
  // A negative count adds no rows; cast unclamped to size_t it would become a huge one.
  auto add = [&](engine::Color colour, int count) { rows.insert(rows.end(), static_cast<size_t>(std::max(count, 0)), colour); };
  const float a = c.StaffSpacePadColor.a;
  float alpha = 0;
  for (int i = 0; i < pad; ++i) {
    // Alpha is raised before the row is added: with 4 pad rows and an alpha of 0.8 the rows get
    // 0.2, 0.4, 0.6 and 0.8. Without pad rows the loop, and so the division, never runs.
    alpha += a / static_cast<float>(pad);
    rows.push_back(c.StaffSpacePadColor.WithAlpha(alpha));
  }
  for (int i = 0; i < c.StaffNumOfLinesAbove; ++i) {
    add(c.StaffSecondaryLineColor, l);
    add(c.StaffSpaceColor, s);
  }
  for (int i = 0; i < c.StaffNumOfMainLines - 1; ++i) {
    // A rhythmic staff shows only the line at index 2, the middle one of five. The others are
    // filled with the space colour rather than left out, so both kinds of staff have the same
    // height.
    add(isRhythmicSheet && i != 2 ? c.StaffSpaceColor : c.StaffLineColor, l);
    add(c.StaffSpaceColor, s);
  }
  add(isRhythmicSheet ? c.StaffSpaceColor : c.StaffLineColor, l);
  for (int i = 0; i < c.StaffNumOfLinesBelow; ++i) {
    add(c.StaffSpaceColor, s);
    add(c.StaffSecondaryLineColor, l);
  }
  alpha = a;
  // The fade out lowers alpha first, so the same settings give 0.6, 0.4, 0.2 and about 0.
  for (int i = 0; i < pad; ++i) {
    alpha -= a / static_cast<float>(pad);
    rows.push_back(c.StaffSpacePadColor.WithAlpha(alpha));
  }
  return rows;
}

// Paints the rows at `factor` texels per row, averaging the rows each texel covers.
std::shared_ptr<engine::Texture2D> Paint(const std::vector<engine::Color>& rows, float factor) {
  const int height = std::clamp(static_cast<int>(std::lround(static_cast<float>(rows.size()) * factor)), 1,
                                engine::SpriteSource::kMaxTextureSide);
  // Derived from the rounded and clamped height, not from factor, so the texels together still
  // span all the rows. 3 rows at a factor of 0.5 give 2 texels of 1.5 rows each.
  const float step = static_cast<float>(rows.size()) / static_cast<float>(height);
  auto texture = engine::Texture2D::Create(1, height);
  for (int y = 0; y < height; ++y) {
    const float from = static_cast<float>(y) * step, to = from + step;
    float r = 0, g = 0, b = 0, a = 0, pr = 0, pg = 0, pb = 0, covered = 0;
    for (int i = static_cast<int>(from); i < static_cast<int>(std::ceil(to)) && i < static_cast<int>(rows.size()); ++i) {
      // The part of row i inside this texel. In that example texel 0 takes all of row 0 and half
      // of row 1, and texel 1 takes the rest.
      const float cover = std::min(to, static_cast<float>(i + 1)) - std::max(from, static_cast<float>(i));
      const engine::Color& c = rows[static_cast<size_t>(i)];
      // Colour is weighted by alpha, so an opaque red row averaged with a transparent one gives
      // pure red at half alpha, not a darker red.
      r += c.r * c.a * cover, g += c.g * c.a * cover, b += c.b * c.a * cover, a += c.a * cover;
      pr += c.r * cover, pg += c.g * cover, pb += c.b * cover, covered += cover;
    }
    // Transparent texels keep their rows' colour, so filtering toward them does not darken.
    engine::Color out = a > 0 ? engine::Color(r / a, g / a, b / a, a / step)
                        : covered > 0 ? engine::Color(pr / covered, pg / covered, pb / covered, 0)
                                      : engine::Color(0, 0, 0, 0);
    texture->SetPixel(0, y, engine::Color32(out));
  }
  texture->Apply();
  return texture;
}

class StaffSource : public engine::SpriteSource {
 public:
  explicit StaffSource(std::vector<engine::Color> rows) : rows_(std::move(rows)) {}
  [[nodiscard]] std::shared_ptr<engine::Sprite> Rasterise(engine::Vector2 pixelsPerUnit) const override {
    // The sprite is one unit per row; only its height needs the resolution.
    const float factor = std::clamp(pixelsPerUnit.y, 0.25f, 16.0f);
    auto texture = Paint(rows_, factor);
    // Keeps the height at one unit per row whatever the resolution: 75 rows painted at a factor of
    // 2 are 150 texels at 2 pixels per unit.
    auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, static_cast<float>(texture->height()) / static_cast<float>(rows_.size()));
    // At 2 pixels per unit the single texel would be only half a unit wide. Fixing the width at 1
    // lets StaffObject go on using the staff width as the x scale.
    sprite->set_unitSize({1, static_cast<float>(rows_.size())});
    return sprite;
  }
  [[nodiscard]] bool uniform() const override { return false; }

 private:
  std::vector<engine::Color> rows_;
};

}  // namespace

std::shared_ptr<engine::Texture2D> StaffTextureGenerator::Generate(const SheetConfig& sheetConfig, bool isRhythmicSheet) {
  auto texture = Paint(Rows(sheetConfig, isRhythmicSheet), 1.0f);
  return texture;
}

std::shared_ptr<engine::Sprite> StaffTextureGenerator::GenerateSprite(const SheetConfig& sheetConfig, bool isRhythmicSheet) {
  auto rows = Rows(sheetConfig, isRhythmicSheet);
  auto texture = Generate(sheetConfig, isRhythmicSheet);
  auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, 1.0f);
  sprite->set_name(isRhythmicSheet ? "Rhythmic Staff" : "Staff");
  sprite->set_source(std::make_shared<StaffSource>(std::move(rows)));
  return sprite;
}

}  // namespace melodeck
