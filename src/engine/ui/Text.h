#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// UI text: laid out in its rectangle by the text module (fallback fonts, wrapping, rich text)
// and drawn from glyph atlases at the resolution it appears on screen. Its colour multiplies
// the characters' colours. Reports its preferred size to the layout.
class Text : public Clonable<Text, Graphic>, public ILayoutElement {
 public:
  Text();

  [[nodiscard]] const std::string& text() const { return text_; }
  void set_text(std::string text);
  // Screen pixels per unit of this text's space: what its glyphs are rasterised for.
  [[nodiscard]] float ScreenPixelsPerUnit() const;
  [[nodiscard]] const TextSettings& settings() const { return settings_; }
  template <class F>
  void Configure(F&& change) {
    change(settings_);
    dirty_ = true;
  }
  [[nodiscard]] float fontSize() const { return settings_.fontSize; }
  void set_fontSize(float size) { Configure([&](TextSettings& s) { s.fontSize = size; }); }
  void set_alignment(HorizontalAlignment h, VerticalAlignment v) {
    Configure([&](TextSettings& s) {
      s.horizontal = h;
      s.vertical = v;
    });
  }

  // The layout for the current text and rectangle.
  [[nodiscard]] const TextInfo& textInfo() const;

  void PopulateMesh(UIMesh& mesh) const override;
  void CalculateLayoutInputHorizontal() override {}
  [[nodiscard]] float preferredWidth() const override;
  [[nodiscard]] float preferredHeight() const override;
  [[nodiscard]] float minWidth() const override { return 0; }
  [[nodiscard]] float minHeight() const override { return 0; }

 private:
  // The settings with the pixel scale this text is drawn at.
  [[nodiscard]] TextSettings EffectiveSettings() const;
  std::string text_;
  TextSettings settings_;
  mutable TextInfo info_;
  mutable bool dirty_ = true;
  mutable float laidOutPixelsPerUnit_ = 0.0f;
  mutable Vector2 laidOutMin_, laidOutSize_;
  mutable uint64_t fontVersion_ = 0;
};

}  // namespace engine
