#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace melodeck {

// Finds the link of a text under a screen point.
class TextLinks {
 public:
  // The id of the link under `screenPoint`; none when there is none. `camera` is none for texts
  // on overlay canvases.
  [[nodiscard]] static std::optional<std::string> LinkAt(const engine::Text& text, engine::Vector2 screenPoint, const engine::Camera* camera);
};

}  // namespace melodeck
