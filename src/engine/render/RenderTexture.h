#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

// A texture cameras render into; its pixels live in the render backend.
class RenderTexture : public Texture {
 public:
  // Throws std::invalid_argument for sizes below 1 or above 16384.
  [[nodiscard]] static std::shared_ptr<RenderTexture> Create(int width, int height);
  RenderTexture(int width, int height);
};

}  // namespace engine
