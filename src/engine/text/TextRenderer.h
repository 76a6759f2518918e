#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextGeometry.h"
#include "engine/text/TextLayout.h"

namespace engine {

// World text: a string laid out in a rectangle around the object's origin (at `pivot` of
// `rectSize`), drawn from glyph atlases at the resolution it appears on screen. A rect width of 0
// means no width: no wrapping, aligned about the origin.
class TextRenderer : public Clonable<TextRenderer, Renderer> {
 public:
  // Centred in both directions unless configured otherwise.
  TextRenderer();
  TextRenderer(const TextRenderer&) = default;

  [[nodiscard]] const std::string& text() const { return text_; }
  void set_text(std::string text);
  [[nodiscard]] const TextSettings& settings() const { return settings_; }
  // Changes any layout setting: `set([](TextSettings& s) { s.fontSize = 20; })`.
  template <class F>
  void Configure(F&& change) {
    change(settings_);
    dirty_ = true;
    BoundsChanged();
  }
  [[nodiscard]] float fontSize() const { return settings_.fontSize; }
  void set_fontSize(float size) { Configure([&](TextSettings& s) { s.fontSize = size; }); }
  [[nodiscard]] Color color() const { return settings_.color; }
  void set_color(Color c) { Configure([&](TextSettings& s) { s.color = c; }); }
  // Multiplies every character's alpha without a new layout.
  [[nodiscard]] float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = a; }
  [[nodiscard]] Vector2 rectSize() const { return rectSize_; }
  void set_rectSize(Vector2 s) {
    rectSize_ = s;
    dirty_ = true;
    BoundsChanged();
  }
  [[nodiscard]] Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 p) {
    pivot_ = p;
    dirty_ = true;
    BoundsChanged();
  }

  // The layout of the current text (recomputed when something changed).
  [[nodiscard]] const TextInfo& textInfo() const;
  [[nodiscard]] float preferredWidth() const { return textInfo().preferredWidth; }
  [[nodiscard]] float preferredHeight() const { return textInfo().preferredHeight; }
  [[nodiscard]] Vector2 GetPreferredValues(float width) const { return TextLayout::PreferredSize(text_, settings_, width); }
  // Bounds of the drawn characters in local units.
  [[nodiscard]] Bounds textBounds() const;
  // The link under a world point, or -1.
  [[nodiscard]] int FindIntersectingLink(Vector3 worldPoint) const;

  [[nodiscard]] Bounds localBounds() const override { return textBounds(); }
  [[nodiscard]] bool HasGeometry() const override;
  void Draw(RenderBatch& batch) const override;

  // The atlas pixel size for text covering `pixels` screen pixels per em (TextGeometry's).
  [[nodiscard]] static int RasterSize(float pixels) { return TextGeometry::RasterSize(pixels); }

 private:
  std::string text_;
  TextSettings settings_;
  Vector2 rectSize_{0, 0};
  Vector2 pivot_{0.5f, 0.5f};
  float alpha_ = 1.0f;
  mutable TextInfo info_;
  mutable bool dirty_ = true;
  mutable uint64_t fontVersion_ = 0;
  mutable uint64_t layoutVersion_ = 0;
  // Glyph quads of the last draw, kept while the layout and the screen scale hold.
  mutable std::vector<TextQuad> quads_;
  mutable uint64_t quadsLayout_ = 0;
  mutable uint64_t quadsGeneration_ = 0;
  mutable float quadsScale_ = -1.0f;
  mutable float quadsAlpha_ = -1.0f;
};

}  // namespace engine
