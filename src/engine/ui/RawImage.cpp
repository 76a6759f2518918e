/*
 * Fills the mesh with one tinted quad, spreading the uvRect part of the texture across the whole
 * rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) const {
  const RectTransform& rect = rectTransform();
  mesh.AddRect(rect.rectMin(), rect.rectMax(), drawColor(), {uvRect.x, uvRect.y}, {uvRect.x + uvRect.width, uvRect.y + uvRect.height});
}

}  // namespace engine
