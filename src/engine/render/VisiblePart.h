#pragma once

#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// What of a copy or of triangles falls inside a drawing area, worked out before a rasteriser
// sees it, so nothing outside the area is ever scaled or filled.
class VisiblePart {
 public:
  // A copy of `source` (texels) onto `destination` (pixels), mirrored per axis. Positions are
  // those SDL's software renderer draws at: the destination's x, y, width and height each cut
  // to whole pixels.
  enum class Filter { Nearest, Linear };
  struct Copy {
    RectInt source;
    RectInt destination;
    bool flipX = false;
    bool flipY = false;
    Filter filter = Filter::Nearest;
  };

  // Cuts `copy` down to the texels that show inside `area`, sampled where SDL's software
  // renderer samples them for the whole copy (its fixed-point steps); a source one texel thick
  // along an axis is cut to the area exactly. A pixel and a texel or more are kept past each cut
  // side, so filtering there still sees its neighbours. False when nothing shows.
  [[nodiscard]] static bool ClipCopy(Copy& copy, RectInt area);

  // ClipCopy, then, along an axis where a texel is so magnified that the part still reaches far
  // past the area, one piece per texel, each cut to the area exactly. Appends to `out`.
  static void ClipCopyInPieces(const Copy& copy, RectInt area, std::vector<Copy>& out);

  // Appends to `outVertices` / `outIndices` the parts of the triangles inside `area`: triangles
  // inside or reaching a little past it as they are, those reaching far past cut a little outside
  // its edges (positions, colours and texture coordinates interpolated), those outside left out.
  static void ClipTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices, RectInt area,
                            std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices);

  // True when every vertex the indices name lies inside `area` or a little past it.
  [[nodiscard]] static bool Inside(std::span<const RenderVertex> vertices, std::span<const int> indices, RectInt area);
};

}  // namespace engine
