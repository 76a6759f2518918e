/*
 * Updates the root canvases in the layout hook and draws the overlay ones in the render hook.
 * DrawCanvas() gathers the graphics' triangles in draw order and sends them to the backend in
 * batches, starting a new one whenever the clip or texture changes. The mesh, vertex and index
 * buffers are members reused between graphics, so they hold nothing lasting.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TransformMatrix.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

UISystem::UISystem(Engine& engine) : engine_(engine) {
  // The render system first, so that overlays draw after the cameras.
  engine.Module<RenderSystem>();
  layoutHook_ = engine.AddHook(FrameHook::Layout, [this] { UpdateCanvases(); });
  renderHook_ = engine.AddHook(FrameHook::Render, [this] { DrawOverlays(); });
}

UISystem::~UISystem() {
  // Both hooks capture this, so they must not outlive the system.
  engine_.RemoveHook(layoutHook_);
  engine_.RemoveHook(renderHook_);
}

UISystem& UISystem::Get() { return Engine::Instance().Module<UISystem>(); }

void UISystem::UpdateCanvases() {
  for (Canvas* c : Canvas::allCanvases()) {
    if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateCanvas();
  }
}

void UISystem::DrawOverlays() {
  lastDrawn_ = 0;
  RenderSystem* rs = RenderSystem::Current();
  if (rs == nullptr) return;
  std::vector<Canvas*> overlays;
  for (Canvas* c : Canvas::allCanvases()) {
    if (c->isActiveAndEnabled() && c->isRootCanvas() && c->renderMode == RenderMode::ScreenSpaceOverlay) overlays.push_back(c);
  }
  // Lower orders draw first and end up beneath; canvases of equal order keep their place in the
  // canvas list.
  std::stable_sort(overlays.begin(), overlays.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  RenderBackend& backend = rs->backend();
  int h = backend.screenHeight();
  Matrix4x4 toScreen = Matrix4x4::identity();
  // Flips y, as canvases count up from the bottom and the target down from the top: with height
  // 1080, y 100 becomes 980.
  toScreen.m[1][1] = -1.0f;
  toScreen.m[1][3] = static_cast<float>(h);
  backend.SetTarget(0);
  RectInt full{0, 0, backend.screenWidth(), h};
  for (Canvas* c : overlays) DrawCanvas(*c, toScreen, full);
}

void UISystem::DrawCanvas(const Canvas& canvas, const Matrix4x4& worldToTarget, RectInt targetClip) {
  RenderSystem& rs = RenderSystem::Get();
  RenderBackend& backend = rs.backend();
  const Texture* batchTexture = nullptr;
  RectInt batchClip = targetClip;
  auto flush = [&] {
    if (!indices_.empty()) {
      // PopulateMesh() may have added glyphs since the last draw, so the atlases are published
      // before the triangles that use them.
      GlyphAtlas::PublishAll();
      backend.SetClip(batchClip);
      backend.DrawTriangles(batchTexture != nullptr ? rs.Resolve(*batchTexture, TintMode::Multiply) : 0, vertices_, indices_);
    }
    indices_.clear();
    vertices_.clear();
  };
  for (const auto& ref : canvas.drawOrder()) {
    Graphic* g = ref.get();
    if (g == nullptr || !g->isActiveAndEnabled() || g->culled() || g->depth() < 0) continue;
    mesh_.Clear();
    g->PopulateMesh(mesh_);
    if (mesh_.empty()) continue;
    RectInt clip = targetClip;
    if (g->hasClip) {
      Vector3 a = worldToTarget.MultiplyPoint3x4({g->clipMin.x, g->clipMin.y, 0});
      Vector3 b = worldToTarget.MultiplyPoint3x4({g->clipMax.x, g->clipMax.y, 0});
      // The flip can swap the corners, hence min and max. Rounding goes outwards so that partly
      // covered pixels stay: at height 1080, y from 100.5 to 200.2 becomes rows 879 to 980.
      int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
      int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
      x0 = std::max(x0, targetClip.x);
      y0 = std::max(y0, targetClip.y);
      x1 = std::min(x1, targetClip.xMax());
      y1 = std::min(y1, targetClip.yMax());
      clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      if (clip.empty()) continue;
    }
    if (clip != batchClip) {
      // flush() reads batchClip and batchTexture, so it must run before either is changed.
      flush();
      batchClip = clip;
    }
    Matrix4x4 toTarget = AffineMultiply(worldToTarget, LocalToWorldMatrix(g->transform()));
    transformed_.clear();
    for (const UIVertex& v : mesh_.vertices) {
      Vector3 p = toTarget.MultiplyPoint3x4(v.position);
      // UI meshes use uv with v up; backends take v down.
      transformed_.push_back(RenderVertex{{p.x, p.y}, Color32(v.color), {v.uv.x, 1.0f - v.uv.y}});
    }
    if (mesh_.runs.empty()) mesh_.runs.push_back({0, g->mainTexture()});
    for (size_t r = 0; r < mesh_.runs.size(); ++r) {
      const Texture* texture = mesh_.runs[r].texture;
      if (texture != batchTexture) {
        flush();
        batchTexture = texture;
      }
      // Taken after a possible flush, so a fresh batch starts at 0. With 8 vertices already
      // waiting, mesh index 2 becomes 10.
      int base = static_cast<int>(vertices_.size());
      // Each run brings all the mesh's vertices, because its indices may refer to any of them and
      // an earlier flush may have cleared the previous copy.
      vertices_.insert(vertices_.end(), transformed_.begin(), transformed_.end());
      // A run ends where the next begins. Indices before the first run belong to none and are not
      // drawn.
      size_t last = r + 1 < mesh_.runs.size() ? mesh_.runs[r + 1].firstIndex : mesh_.indices.size();
      for (size_t i = mesh_.runs[r].firstIndex; i < last; ++i) indices_.push_back(base + mesh_.indices[i]);
    }
    // Counts graphics, not draw calls.
    ++lastDrawn_;
  }
  // Sends the last batch, which no later change of clip or texture would push out.
  flush();
}

}  // namespace engine
