#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace melodeck {

// The pictures of the quick-start tips, in two forms: with a mouse pointer for desktops and
// with a fingertip for touch screens.
class TipsPictures {
 public:
  static constexpr int Width = 464;
  static constexpr int Height = 168;
  static constexpr int PageCount = 3;

  // The projects screen's tips, page 0 to 2.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Welcome(int page, bool touch);
  // The editor's tips, page 0 to 2.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Editor(int page, bool touch);
};

}  // namespace melodeck
