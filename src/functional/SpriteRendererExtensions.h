#pragma once

namespace engine {
class SpriteRenderer;
}

namespace melodeck {

class SpriteRendererExtensions {
 public:
  // Writes the colour back with the new alpha only when the alpha differs.
  static void SetAlpha(engine::SpriteRenderer& renderer, float alpha);
};

}  // namespace melodeck
