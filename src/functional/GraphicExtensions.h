#pragma once

namespace engine {
class Graphic;
}

namespace melodeck {

class GraphicExtensions {
 public:
  // Writes the colour back with the new alpha only when the alpha differs.
  static void SetAlpha(engine::Graphic& graphic, float alpha);
};

}  // namespace melodeck
