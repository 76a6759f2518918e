#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A graphic that shows part of a texture (uvRect, 0..1 with v up) over its rectangle; the
// texture may be a render texture a camera draws into.
class RawImage : public Clonable<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void PopulateMesh(UIMesh& mesh) const override;
  [[nodiscard]] const Texture* mainTexture() const override { return texture.get(); }
};

}  // namespace engine
