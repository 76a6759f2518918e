/*
 * Feeds the graphics of a root canvas into a camera's render batch. Draw follows the drawOrder
 * list left by the canvas's last pass, and for each visible graphic it builds the mesh, transforms
 * the vertices to target space, applies the mask clip to quad meshes and emits the triangles
 * texture run by texture run. The mesh and vertex buffers are members reused for each graphic to
 * save allocations, so one renderer must not run two Draw calls at once.
 */
#include "engine/ui/CanvasCameraRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBatch.h"
#include "engine/render/TransformMatrix.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct ClipRect {
  float x0, y0, x1, y1;
};

// Clips an axis-aligned quad (four vertices around it) to `clip`; false when nothing is left.
// Quads that are not axis-aligned are kept whole when they touch the clip, else dropped.
bool ClipQuad(RenderVertex* q, const ClipRect& clip) {
  float minX = q[0].position.x, maxX = minX, minY = q[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, q[i].position.x);
    maxX = std::max(maxX, q[i].position.x);
    minY = std::min(minY, q[i].position.y);
    maxY = std::max(maxY, q[i].position.y);
  }
  // A quad that only touches the clip's edge counts as outside, since no area would remain.
  if (maxX <= clip.x0 || minX >= clip.x1 || maxY <= clip.y0 || minY >= clip.y1) return false;
  bool aligned = true;
  for (int i = 0; i < 4; ++i) {
    float x = q[i].position.x, y = q[i].position.y;
    // Aligned means that every corner lies on the bounding box's edges in both axes, within 0.001.
    // A quad turned by 45 degrees has its corners at the middle of the edges and fails.
    bool onX = std::fabs(x - minX) < 1e-3f || std::fabs(x - maxX) < 1e-3f;
    bool onY = std::fabs(y - minY) < 1e-3f || std::fabs(y - maxY) < 1e-3f;
    aligned = aligned && onX && onY;
  }
  if (!aligned || maxX - minX <= 0 || maxY - minY <= 0) return true;
  for (int i = 0; i < 4; ++i) {
    RenderVertex& v = q[i];
    // The opposite corner along each axis gives the uv gradient.
    const RenderVertex* alongX = nullptr;
    const RenderVertex* alongY = nullptr;
    for (int j = 0; j < 4; ++j) {
      if (j == i) continue;
      if (std::fabs(q[j].position.y - v.position.y) < 1e-3f) alongX = &q[j];
      if (std::fabs(q[j].position.x - v.position.x) < 1e-3f) alongY = &q[j];
    }
    float nx = std::clamp(v.position.x, clip.x0, clip.x1), ny = std::clamp(v.position.y, clip.y0, clip.y1);
    if (alongX != nullptr && nx != v.position.x) {
      float t = (nx - v.position.x) / (alongX->position.x - v.position.x);
      v.uv.x += (alongX->uv.x - v.uv.x) * t;
    }
    if (alongY != nullptr && ny != v.position.y) {
      float t = (ny - v.position.y) / (alongY->position.y - v.position.y);
      v.uv.y += (alongY->uv.y - v.uv.y) * t;
    }
    v.position = {nx, ny};
  }
  return true;
}
}  // namespace

Canvas* CanvasCameraRenderer::canvas() const { return GetComponent<Canvas>(); }

// The canvas rectangle in local space, flat at z 0; empty bounds without a RectTransform.
Bounds CanvasCameraRenderer::localBounds() const {
  auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (rect == nullptr) return {};
  Vector2 mn = rect->rectMin(), mx = rect->rectMax();
  return Bounds::FromMinMax({mn.x, mn.y, 0}, {mx.x, mx.y, 0});
}

bool CanvasCameraRenderer::HasGeometry() const {
  Canvas* c = canvas();
  // Nested canvases report nothing because their graphics are already in the root's list. Before
  // the first canvas pass that list is empty, so there is nothing to draw either.
  return c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas() && c->renderMode != RenderMode::ScreenSpaceOverlay &&
         !c->drawOrder().empty();
}

void CanvasCameraRenderer::Draw(RenderBatch& batch) const {
  Canvas* c = canvas();
  if (c == nullptr) return;
  for (const auto& ref : c->drawOrder()) {
    Graphic* g = ref.get();
    // The list dates from the last pass, so a graphic may have been destroyed or disabled since;
    // culled ones are listed too and are dropped here.
    if (g == nullptr || !g->isActiveAndEnabled() || g->culled() || g->depth() < 0) continue;
    mesh_.Clear();
    g->PopulateMesh(mesh_);
    if (mesh_.empty()) continue;
    // Combined once per graphic, so each vertex needs a single multiplication.
    Matrix4x4 toTarget = AffineMultiply(batch.worldToTarget, LocalToWorldMatrix(g->transform()));
    transformed_.clear();
    for (const UIVertex& v : mesh_.vertices) {
      Vector3 p = toTarget.MultiplyPoint3x4(v.position);
      // Flips v for the batch: 0.25 becomes 0.75.
      transformed_.push_back(RenderVertex{{p.x, p.y}, Color32(v.color), {v.uv.x, 1.0f - v.uv.y}});
    }
    GlyphAtlas::PublishAll();
    // Meshes made of quads (four vertices, six indices each) can be clipped; others draw whole.
    bool quadMesh = transformed_.size() % 4 == 0 && mesh_.indices.size() * 4 == transformed_.size() * 6;
    // Eight vertices with twelve indices pass the test above (12 * 4 == 8 * 6) and make two quads.
    size_t quads = transformed_.size() / 4;
    std::vector<bool> kept(quads, true);
    if (g->hasClip && quadMesh) {
      Vector3 a = batch.worldToTarget.MultiplyPoint3x4({g->clipMin.x, g->clipMin.y, 0});
      Vector3 b = batch.worldToTarget.MultiplyPoint3x4({g->clipMax.x, g->clipMax.y, 0});
      // The mapping to the target may flip an axis, so the corners are sorted again into minimum
      // and maximum.
      ClipRect clip{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      for (size_t q = 0; q < quads; ++q) kept[q] = ClipQuad(&transformed_[q * 4], clip);
    }
    // A mesh without runs is drawn as a single run with the graphic's main texture.
    if (mesh_.runs.empty()) mesh_.runs.push_back({0, g->mainTexture()});
    for (size_t r = 0; r < mesh_.runs.size(); ++r) {
      batch.SetTexture(mesh_.runs[r].texture);
      // A run ends where the next begins, the last one at the end of the indices. Runs starting at
      // 0 and 12 among 30 indices cover two quads and three quads.
      size_t last = r + 1 < mesh_.runs.size() ? mesh_.runs[r + 1].firstIndex : mesh_.indices.size();
      if (!quadMesh) {
        int base = 0;
        // The whole vertex array is added for each run, because the run's indices may point
        // anywhere in it.
        RenderVertex* out = batch.AddVertices(static_cast<int>(transformed_.size()), base);
        std::copy(transformed_.begin(), transformed_.end(), out);
        for (size_t i = mesh_.runs[r].firstIndex; i + 3 <= last; i += 3) {
          batch.AddTriangle(base + mesh_.indices[i], base + mesh_.indices[i + 1], base + mesh_.indices[i + 2]);
        }
        continue;
      }
      for (size_t i = mesh_.runs[r].firstIndex; i + 6 <= last; i += 6) {
        // The first index of each six names the quad: index 9 belongs to quad 2. This relies on
        // all six indices staying within the same four vertices.
        size_t quad = static_cast<size_t>(mesh_.indices[i]) / 4;
        if (quad >= quads || !kept[quad]) continue;
        int base = 0;
        RenderVertex* out = batch.AddVertices(4, base);
        for (size_t k = 0; k < 4; ++k) out[k] = transformed_[quad * 4 + k];
        // The mesh's own six indices aren't copied; the batch supplies its own for the four
        // vertices just added.
        batch.AddQuadIndices(base);
      }
    }
  }
}


}  // namespace engine
