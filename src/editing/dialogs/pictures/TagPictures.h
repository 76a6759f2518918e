#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace melodeck {

// The pictures of colour tags and colour swatches, drawn white so that images tint them: one tag,
// several tags, the no-colour cross, a round swatch and the ring that marks the chosen swatch.
class TagPictures {
 public:
  static constexpr int TagSize = 40;
  static constexpr int SwatchSize = 30;
  static constexpr int HighlightSize = 40;

  [[nodiscard]] static std::shared_ptr<engine::Sprite> SingleTag();
  [[nodiscard]] static std::shared_ptr<engine::Sprite> MultipleTags();
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Cross(int size);
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Swatch();
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Highlight();
};

}  // namespace melodeck
