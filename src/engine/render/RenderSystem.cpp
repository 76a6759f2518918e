/*
 * Turns the registered cameras and renderers into backend draw calls once a frame. RenderFrame
 * takes the cameras by depth; each gets a draw list, found through a grid of world bounds, culled
 * against its view and sorted by key. Its renderers then fill a shared batch, whose sink resolves
 * the texture and calls the backend. Renderers in view are gathered in seen_ across cameras, and
 * UpdateVisibility compares them with shown_ after the last one. Renderers store their own index
 * into each of these lists, so list and index must change together.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

namespace {
constexpr uint64_t kFlatBit = 1ull << 63;
constexpr int kMaxCapture = 16384;

// Float bits that order like the floats.
uint32_t OrderedBits(float f) {
  // Negative floats have their bits inverted, so a larger magnitude gives a smaller number; the
  // others get the top bit and land above them. For example -1.0 (0xBF800000) becomes 0x407FFFFF
  // and 1.0 (0x3F800000) becomes 0xBF800000.
  uint32_t u = std::bit_cast<uint32_t>(f);
  return (u & 0x80000000u) != 0 ? ~u : (u | 0x80000000u);
}

uint64_t SortKey(const Renderer& r, float cameraZ) {
  // Adding 32768 moves signed 16-bit values to 0..65535, so negative ones sort first: -1 becomes
  // 32767 and 0 becomes 32768. The mask keeps a value outside that range from spilling into the
  // neighbouring field.
  auto layer = static_cast<uint64_t>(SortingLayer::GetLayerValueFromID(r.sortingLayerID()) + 32768) & 0xFFFF;
  auto order = static_cast<uint64_t>(r.sortingOrder() + 32768) & 0xFFFF;
  // Farther first: larger camera-space z draws earlier.
  return layer << 48 | order << 32 | OrderedBits(-cameraZ);
}

// Maps camera space to target pixels and flips y, as px and py count from the bottom left. With
// half sizes 8 and 5 and a 1600x1000 viewport filling its target, a unit is 100 pixels and the
// view's top left corner (-8, 5) lands on (0, 0). The offsets shift the result for a tile of a
// larger picture.
Matrix4x4 CameraToTarget(float halfW, float halfH, float px, float py, float pw, float ph, int height, int offX, int offY) {
  Matrix4x4 m = Matrix4x4::identity();
  m.m[0][0] = pw / (2.0f * halfW);
  m.m[0][3] = px + pw * 0.5f - static_cast<float>(offX);
  m.m[1][1] = -ph / (2.0f * halfH);
  m.m[1][3] = static_cast<float>(height) - py - ph * 0.5f - static_cast<float>(offY);
  return m;
}
}  // namespace

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine),
      batch_([this](const Texture* texture, TintMode tint, std::span<const RenderVertex> v, std::span<const int> i) {
        // Runs when the batch flushes, so a changed texture is uploaded right before the draw that
        // uses it. backend_ is read at each call, which lets SetBackend replace it.
        backend_->DrawTriangles(texture != nullptr ? Resolve(*texture, tint) : 0, v, i);
        ++drawCalls_;
      }) {
  if (engine.window() != nullptr) {
    backend_ = std::make_unique<SdlRenderBackend>(engine.window()->sdlRenderer());
  } else {
    backend_ = std::make_unique<RecordingRenderBackend>(engine.options().width, engine.options().height);
  }
  hookId_ = engine.AddHook(FrameHook::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() {
  // The hook captures this, so it must be gone before the members are.
  engine_.RemoveHook(hookId_);
  // Renderers may outlive the system. With systemIndex_ at -1, a later Unregister returns at once
  // instead of indexing lists that no longer exist.
  for (auto* r : renderers_) {
    r->systemIndex_ = r->movedIndex_ = r->seenIndex_ = r->visibleIndex_ = -1;
    r->gridSlot_ = {};
  }
  for (auto* c : cameras_) c->registered_ = false;
  for (auto& [id, t] : textures_) backend_->DestroyTexture(t.handle);
}

RenderSystem& RenderSystem::Get() { return Engine::Instance().Module<RenderSystem>(); }

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->FindModule<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  if (!backend) throw std::invalid_argument("RenderSystem needs a backend");
  // Handles mean something only to the backend that made them, so they are destroyed before it is
  // replaced. The emptied map makes later draws create and upload their textures again.
  for (auto& [id, t] : textures_) backend_->DestroyTexture(t.handle);
  textures_.clear();
  backend_ = std::move(backend);
}

void RenderSystem::Register(Renderer& r) {
  if (r.systemIndex_ >= 0) return;
  r.systemIndex_ = static_cast<int>(renderers_.size());
  // Breaks ties between equal sort keys. Unlike systemIndex_, it does not change when another
  // renderer is removed.
  r.sequence_ = nextSequence_++;
  renderers_.push_back(&r);
  // MarkMoved ignores renderers without a systemIndex_, so this has to follow its assignment.
  MarkMoved(r);
  // Unregister leaves visible_ as it was. A renderer that comes back still visible must be in
  // shown_, or UpdateVisibility could not find it to turn it off.
  if (r.visible_) Enlist(shown_, r, &Renderer::visibleIndex_);
}

void RenderSystem::Unregister(Renderer& r) {
  if (r.systemIndex_ < 0) return;
  auto index = static_cast<size_t>(r.systemIndex_);
  // The last renderer fills the gap, so removal takes constant time: removing index 1 of 4 moves
  // the one at index 3 to 1. If r is itself the last, it is written onto itself, which is why its
  // index is set to -1 only afterwards.
  renderers_[index] = renderers_.back();
  renderers_[index]->systemIndex_ = static_cast<int>(index);
  renderers_.pop_back();
  r.systemIndex_ = -1;
  if (r.movedIndex_ >= 0) Unlist(moved_, r, &Renderer::movedIndex_);
  grid_.Remove(r);
  if (r.seenIndex_ >= 0) Unlist(seen_, r, &Renderer::seenIndex_);
  // Left set, this flag would keep a renderer registered again in the same frame out of seen_.
  r.seenThisFrame_ = false;
  if (r.visibleIndex_ >= 0) Unlist(shown_, r, &Renderer::visibleIndex_);
  // Draw lists must not keep a renderer that is gone; they hold the last render only.
  for (auto* c : cameras_) c->drawList_.clear();
}

void RenderSystem::MarkMoved(Renderer& r) {
  // The index doubles as a membership flag, so a renderer that moves many times between two draw
  // lists is listed once.
  if (r.systemIndex_ >= 0 && r.movedIndex_ < 0) Enlist(moved_, r, &Renderer::movedIndex_);
}

void RenderSystem::MarkAllMoved() {
  for (Renderer* r : renderers_) MarkMoved(*r);
}

// The member pointer selects which of the renderer's indices belongs to this list. Callers check
// first that the renderer is not in it, as a second entry would leave the first with no index.
void RenderSystem::Enlist(std::vector<Renderer*>& list, Renderer& r, int Renderer::*index) {
  r.*index = static_cast<int>(list.size());
  list.push_back(&r);
}

// Swaps the last entry into the gap, so the list's order is not kept. The renderer must be in the
// list, and its index is reset last because it may be the entry that was swapped.
void RenderSystem::Unlist(std::vector<Renderer*>& list, Renderer& r, int Renderer::*index) {
  auto at = static_cast<size_t>(r.*index);
  list[at] = list.back();
  list[at]->*index = static_cast<int>(at);
  list.pop_back();
  r.*index = -1;
}

void RenderSystem::Register(Camera& c) {
  if (c.registered_) return;
  c.registered_ = true;
  cameras_.push_back(&c);
}

void RenderSystem::Unregister(Camera& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  // Keeps the remaining cameras in registration order, which decides between equal depths in
  // RenderFrame.
  std::erase(cameras_, &c);
}

void RenderSystem::RenderFrame() {
  backend_->BeginFrame();
  drawCalls_ = 0;
  ReleaseDeadTextures();
  // A copy, so cameras that register or unregister while rendering do not disturb the loop. The
  // stable sort leaves cameras of equal depth in registration order.
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (Camera* c : order) {
    if (c->alive() && c->isActiveAndEnabled()) Render(*c);
  }
  // Has to wait for the last camera: a renderer missed by one may be seen by another.
  UpdateVisibility();
  backend_->EndFrame();
  lastDrawCalls_ = drawCalls_;
  ++renderedFrames_;
}

bool RenderSystem::PrepareTarget(const RenderTexture& texture) { return TargetFor(texture) != 0; }

void RenderSystem::Render(Camera& camera) {
  Target target;
  if (camera.targetTexture()) {
    target.texture = TargetFor(*camera.targetTexture());
    // Without its texture the camera would draw over the screen.
    if (target.texture == 0) {
      Debug::LogError("A camera's render texture could not be made; nothing was drawn");
      return;
    }
    target.width = camera.targetTexture()->width();
    target.height = camera.targetTexture()->height();
  } else {
    target.width = backend_->screenWidth();
    target.height = backend_->screenHeight();
  }
  // Here the target is the whole picture, at offset zero; Capture is what passes a smaller piece
  // of a larger one.
  target.outWidth = target.width;
  target.outHeight = target.height;
  RenderInto(camera, target);
}

void RenderSystem::RenderInto(Camera& camera, const Target& target) {
  Rect vr = camera.rect();
  // The edges are clamped, not the width, so a rectangle hanging over the side loses only the part
  // outside. With x = -0.25 and width 1 on 800 pixels, px is 0 and pw is 600.
  float px = std::clamp(vr.x, 0.0f, 1.0f) * static_cast<float>(target.width);
  float py = std::clamp(vr.y, 0.0f, 1.0f) * static_cast<float>(target.height);
  float pw = std::clamp(vr.x + vr.width, 0.0f, 1.0f) * static_cast<float>(target.width) - px;
  float ph = std::clamp(vr.y + vr.height, 0.0f, 1.0f) * static_cast<float>(target.height) - py;
  backend_->SetTarget(target.texture);
  if (pw <= 0 || ph <= 0) {
    camera.drawList_.clear();
    return;
  }
  float halfW, halfH;
  ViewExtents(camera, pw, ph, halfW, halfH);
  // The viewport in this target's pixels (origin top left).
  int clipX0 = static_cast<int>(px) - target.offsetX;
  // The viewport counts y from the bottom, the clip from the top. In a target 600 high, a viewport
  // over the lower half (py 0, ph 300) starts at row 300.
  int clipY0 = target.height - static_cast<int>(py + ph) - target.offsetY;
  RectInt clip{clipX0, clipY0, static_cast<int>(pw + 0.5f), static_cast<int>(ph + 0.5f)};
  int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  int cx1 = std::min(clip.xMax(), target.outWidth), cy1 = std::min(clip.yMax(), target.outHeight);
  // The viewport misses this tile. For a camera on the right half of an 8192 pixel wide capture,
  // the tile covering columns 0 to 4095 ends here, with both cx0 and cx1 at 4096.
  if (cx1 <= cx0 || cy1 <= cy0) return;
  backend_->SetClip({cx0, cy0, cx1 - cx0, cy1 - cy0});
  if (camera.clearFlags() == CameraClearFlags::SolidColor) backend_->Clear(camera.backgroundColor());

  Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
  // Culls against the camera's whole view, also when the target is just one tile of it; the clip
  // does the rest.
  BuildDrawList(camera, worldToCamera, halfW, halfH);

  Matrix4x4 toTarget = CameraToTarget(halfW, halfH, px, py, pw, ph, target.height, target.offsetX, target.offsetY);
  batch_.Reset();
  batch_.worldToTarget = toTarget * worldToCamera;
  for (const DrawItem& item : camera.drawList_) {
    batch_.toTarget = AffineMultiply(toTarget, item.localToCamera);
    item.renderer->Draw(batch_);
  }
  // Hands on the triangles gathered since the last texture change, which Reset would otherwise
  // discard. Reset then lets go of the texture the batch was holding.
  batch_.Flush();
  batch_.Reset();
}

void RenderSystem::ViewExtents(const Camera& camera, float pw, float ph, float& halfW, float& halfH) {
  // The orthographic size is half the view's height, and the width follows from the aspect set on
  // the camera or else the viewport's. Size 5 in 1600x900 pixels gives a half width of about 8.89.
  // Both callers have ruled out an empty viewport, so ph is not zero.
  halfH = camera.orthographicSize();
  halfW = halfH * (camera.aspect_ ? *camera.aspect_ : pw / ph);
}

void RenderSystem::CollectDrawList(Camera& camera) {
  Rect r = camera.pixelRect();
  if (r.width <= 0 || r.height <= 0) {
    camera.drawList_.clear();
    return;
  }
  float halfW, halfH;
  ViewExtents(camera, r.width, r.height, halfW, halfH);
  BuildDrawList(camera, camera.worldToCameraMatrix(), halfW, halfH);
  // BuildDrawList marked these renderers as seen, but nothing was drawn. Without undoing that, the
  // next UpdateVisibility would report them as visible.
  for (Renderer* rd : seen_) {
    rd->seenThisFrame_ = false;
    rd->seenIndex_ = -1;
  }
  seen_.clear();
}

void RenderSystem::BuildDrawList(Camera& camera, const Matrix4x4& worldToCamera, float halfW, float halfH) {
  auto& items = camera.scratch_;
  items.clear();
  const LayerMask mask = camera.cullingMask();
  const float zNear = camera.nearClipPlane(), zFar = camera.farClipPlane();
  auto consider = [&](Renderer* r) {
    if (!mask.Contains(r->gameObject().layer()) || !r->HasGeometry()) return;
    Matrix4x4 toCamera = AffineMultiply(worldToCamera, r->localToWorldMatrix());
    Bounds local = r->localBounds();
    Vector3 mn = local.min(), mx = local.max();
    float x0 = 1e30f, y0 = 1e30f, z0 = 1e30f, x1 = -1e30f, y1 = -1e30f, z1 = -1e30f;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. With four corners
    // bit 2 stays clear and z is mn.z, which equals mx.z.
    const int corners = mn.z == mx.z ? 4 : 8;  // flat geometry needs only four
    for (int i = 0; i < corners; ++i) {
      Vector3 p = toCamera.MultiplyPoint3x4({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z});
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    }
    // Tests the camera-space box around the turned corners, so a rotated renderer just outside the
    // view may be kept, but one inside is not lost. Touching an edge counts as inside.
    if (x1 < -halfW || x0 > halfW || y1 < -halfH || y0 > halfH || z1 < zNear || z0 > zFar) return;
    // The flag keeps a renderer seen by several cameras from entering seen_ twice.
    if (!r->seenThisFrame_) {
      r->seenThisFrame_ = true;
      Enlist(seen_, *r, &Renderer::seenIndex_);
    }
    // Depth is the camera z of the renderer's origin, not of its bounds. The matrix goes along so
    // that RenderInto need not compute it again.
    items.push_back({SortKey(*r, toCamera.m[2][3]), r->sequence_, r, toCamera});
  };
  // The grid hands over the renderers near the view; the same test decides for each, and the
  // sort below fixes the order, so the list is the one a walk over all renderers gives.
  Vector2 areaMin, areaMax;
  // When ViewArea fails, the grid is not even brought up to date; moved renderers stay in moved_
  // until a later list needs it.
  if (!ViewArea(worldToCamera, halfW, halfH, areaMin, areaMax) || !UpdatedGrid().ForEachIn(areaMin, areaMax, consider)) {
    for (Renderer* r : renderers_) consider(r);
  }
  sortKeys_.clear();
  sortKeys_.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // Equal keys fall back to the registration sequence in the upper half, which makes the order
    // independent of how the grid was walked. The lower half remembers the item's position:
    // sequence 7 at position 2 gives 0x700000002. Sorting these small pairs avoids moving items
    // with their matrices.
    sortKeys_.emplace_back(items[i].key, static_cast<uint64_t>(items[i].sequence) << 32 | i);
  }
  std::sort(sortKeys_.begin(), sortKeys_.end());
  camera.drawList_.clear();
  camera.drawList_.reserve(items.size());
  // The low 32 bits lead back to the item.
  for (const auto& k : sortKeys_) camera.drawList_.push_back(items[k.second & 0xFFFFFFFFu]);
}

bool RenderSystem::ViewArea(const Matrix4x4& worldToCamera, float halfW, float halfH, Vector2& min, Vector2& max) {
  // Only where camera x follows world x alone and camera y world y alone.
  const auto& m = worldToCamera.m;
  // The checks for zero scale also protect the divisions below.
  if (m[0][1] != 0 || m[0][2] != 0 || m[1][0] != 0 || m[1][2] != 0 || m[0][0] == 0 || m[1][1] == 0) return false;
  // Solves camera x = m[0][0] * world x + m[0][3] for both view edges. An unscaled camera at x =
  // 10 with half width 8 has m[0][3] = -10, which gives 2 and 18.
  const float ax = (-halfW - m[0][3]) / m[0][0], bx = (halfW - m[0][3]) / m[0][0];
  const float ay = (-halfH - m[1][3]) / m[1][1], by = (halfH - m[1][3]) / m[1][1];
  // A negative scale swaps the two edges, hence the min and max.
  min = {std::min(ax, bx), std::min(ay, by)};
  max = {std::max(ax, bx), std::max(ay, by)};
  // Rounding in the per-renderer test must never drop what it would keep.
  const float slackX = 1e-3f * (max.x - min.x) + 1e-4f * (1.0f + std::max(std::fabs(min.x), std::fabs(max.x)));
  const float slackY = 1e-3f * (max.y - min.y) + 1e-4f * (1.0f + std::max(std::fabs(min.y), std::fabs(max.y)));
  // The slack grows with the view's size and its distance from the origin: a range of 2 to 18 is
  // widened by 0.016 + 0.0019 on each side.
  min = {min.x - slackX, min.y - slackY};
  max = {max.x + slackX, max.y + slackY};
  // Overflowing or NaN edges send the caller to the walk over the full renderer list.
  return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y);
}

CellGrid<Renderer>& RenderSystem::UpdatedGrid() {
  // Rebuilds once the count has more than doubled: a grid built for 100 renderers lasts until
  // there are 201, and the first renderer triggers the first build. It comes before the loop
  // because RebuildGrid marks the renderers as moved, and the loop then places them.
  if (renderers_.size() > 2 * gridBuiltFor_) RebuildGrid();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // By index: reading bounds may lay text out, which must not lose a renderer marked meanwhile.
  for (size_t i = 0; i < moved_.size(); ++i) {
    Renderer& r = *moved_[i];
    // Cleared before the bounds are read, so a MarkMoved during that read enlists the renderer
    // again and the loop reaches it later.
    r.movedIndex_ = -1;
    if (!r.reportsBoundsChanges_) {
      // With infinite bounds a renderer that cannot report its moves needs no re-placing; the test
      // in BuildDrawList decides from its current matrix.
      grid_.Place(r, {-kInfinity, -kInfinity}, {kInfinity, kInfinity});
      continue;
    }
    Bounds b = r.bounds();
    grid_.Place(r, {b.min().x, b.min().y}, {b.max().x, b.max().y});
    // Armed after the bounds were read: the next move of the object or a parent reports again.
    r.transform().ArmMoveWatch();
  }
  moved_.clear();
  return grid_;
}

void RenderSystem::RebuildGrid() {
  // Cells about four times the typical renderer's extent: most renderers sit in one or two cells,
  // and a large sheet keeps far fewer cells (each a map entry) than at twice the extent, for a
  // few more renderers tested at the view's edges.
  std::vector<float> extents;
  extents.reserve(renderers_.size());
  for (Renderer* r : renderers_) {
    // Their place in the grid is infinite anyway, so their size should not influence the cells.
    if (!r->reportsBoundsChanges_) continue;
    Vector3 size = r->bounds().size();
    float extent = std::max(size.x, size.y);
    if (std::isfinite(extent) && extent > 0) extents.push_back(extent);
  }
  float cell = 1.0f;
  if (!extents.empty()) {
    // The median keeps a few huge renderers from inflating the cells: extents 1, 1, 2, 3 and 50
    // give 2 and a cell of 8. nth_element finds it without a full sort.
    auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    // An extent so large that the product overflows leaves the cell at 1, as does having no usable
    // extent.
    if (std::isfinite(*middle * 4)) cell = *middle * 4;
  }
  grid_.Reset(cell);
  gridBuiltFor_ = renderers_.size();
  MarkAllMoved();
}

void RenderSystem::UpdateVisibility() {
  // Those seen but not yet visible and those visible but not seen, in registration order.
  std::vector<Renderer*> changing;
  for (Renderer* r : seen_) {
    if (!r->visible_) changing.push_back(r);
  }
  for (Renderer* r : shown_) {
    if (!r->seenThisFrame_) changing.push_back(r);
  }
  // The marks are cleared before the callbacks below run, so the next frame starts from an empty
  // list whatever they do.
  for (Renderer* r : seen_) {
    r->seenThisFrame_ = false;
    r->seenIndex_ = -1;
  }
  seen_.clear();
  std::sort(changing.begin(), changing.end(), [](const Renderer* a, const Renderer* b) { return a->systemIndex_ < b->systemIndex_; });
  // A callback may destroy or unregister renderers further down the list. The references and the
  // systemIndex_ check skip those.
  std::vector<Ref<Renderer>> changed(changing.begin(), changing.end());
  for (auto& ref : changed) {
    if (Renderer* r = ref.get()) {
      if (r->systemIndex_ < 0) continue;
      // Each entry was picked because its state disagreed with what was seen, so the new state is
      // the opposite one.
      const bool visible = !r->visible_;
      if (visible && r->visibleIndex_ < 0) Enlist(shown_, *r, &Renderer::visibleIndex_);
      if (!visible && r->visibleIndex_ >= 0) Unlist(shown_, *r, &Renderer::visibleIndex_);
      // Comes after shown_ is updated, so a callback that unregisters this renderer finds a
      // matching visibleIndex_.
      r->NotifyVisibility(visible);
    }
  }
}

PixelBuffer RenderSystem::Capture(Camera& camera, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxCapture || height > kMaxCapture) {
    throw std::invalid_argument("Capture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
  }
  // Tiles of at most 4096 pixels a side keep the read-back buffers small.
  int maxSide = std::clamp(backend_->maxTextureSize(), 1, 4096);
  int tileW = std::min(width, maxSide), tileH = std::min(height, maxSide);
  BackendTexture tile = backend_->CreateTexture(tileW, tileH, TextureUsage::Target, FilterMode::Point);
  if (tile == 0) throw std::runtime_error("Capture: the backend cannot make a render target");
  PixelBuffer out{width, height, std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height))};
  std::vector<Color32> part(static_cast<size_t>(tileW) * static_cast<size_t>(tileH));
  for (int oy = 0; oy < height; oy += tileH) {
    for (int ox = 0; ox < width; ox += tileW) {
      // Tiles at the right and bottom edges can be smaller: a width of 5000 in tiles of 4096
      // leaves 904 for the second.
      int w = std::min(tileW, width - ox), h = std::min(tileH, height - oy);
      backend_->SetTarget(tile);
      backend_->SetClip({0, 0, tileW, tileH});
      // The tile still holds the previous piece, and the camera may not clear or may cover only
      // part of it.
      backend_->Clear(Color32::clear());
      // Passing the full size with an offset keeps the projection the same in each tile, so the
      // pieces join without seams in scale.
      RenderInto(camera, {tile, width, height, ox, oy, w, h});
      backend_->SetTarget(tile);
      if (!backend_->ReadPixels({0, 0, w, h}, std::span(part.data(), static_cast<size_t>(w) * static_cast<size_t>(h)))) {
        // No owner releases the tile on its own, so it must be destroyed before throwing.
        backend_->DestroyTexture(tile);
        throw std::runtime_error("Capture: reading the pixels back failed");
      }
      for (int row = 0; row < h; ++row) {
        // The two buffers have different row lengths: part is packed at w, out at the full width.
        // For the tile at ox 4096 of a 5000 wide picture, row r is copied to r * 5000 + 4096.
        std::memcpy(&out.pixels[static_cast<size_t>(oy + row) * static_cast<size_t>(width) + static_cast<size_t>(ox)],
                    &part[static_cast<size_t>(row) * static_cast<size_t>(w)], static_cast<size_t>(w) * sizeof(Color32));
      }
    }
  }
  backend_->DestroyTexture(tile);
  backend_->SetTarget(0);
  return out;
}

PixelBuffer RenderSystem::ReadPixels(const RenderTexture* texture) {
  PixelBuffer out;
  if (texture != nullptr) {
    const BackendTexture target = TargetFor(*texture);
    // Reading target 0 would read the screen instead.
    if (target == 0) {
      Debug::LogError("Reading pixels back failed: the render texture could not be made");
      return out;
    }
    backend_->SetTarget(target);
    out.width = texture->width();
    out.height = texture->height();
  } else {
    backend_->SetTarget(0);
    out.width = backend_->screenWidth();
    out.height = backend_->screenHeight();
  }
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  if (!backend_->ReadPixels({0, 0, out.width, out.height}, out.pixels)) {
    Debug::LogError("Reading pixels back failed");
    // Resets the size as well, so a failed result does not claim dimensions without pixels.
    out = {};
  }
  backend_->SetTarget(0);
  return out;
}

BackendTexture RenderSystem::TargetFor(const RenderTexture& texture) {
  auto& slot = textures_[texture.id()];
  // Only the size decides whether the target is kept; a new version does not replace it, since
  // that would throw away what was drawn into it.
  if (slot.handle != 0 && slot.width == texture.width() && slot.height == texture.height()) return slot.handle;
  if (slot.handle != 0) backend_->DestroyTexture(slot.handle);
  // Lets ReleaseDeadTextures notice when the texture is gone, without keeping it alive.
  slot.alive = std::const_pointer_cast<Texture>(texture.weak_from_this().lock());
  // A failure stores 0, so the next call tries again.
  slot.handle = backend_->CreateTexture(texture.width(), texture.height(), TextureUsage::Target, texture.filterMode());
  slot.width = texture.width();
  slot.height = texture.height();
  slot.version = texture.version();
  return slot.handle;
}

BackendTexture RenderSystem::Resolve(const Texture& texture, TintMode tint) {
  // Render textures have a single backend copy, used for both tints.
  if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture)) return TargetFor(*rt);
  const auto* t2d = dynamic_cast<const Texture2D*>(&texture);
  if (t2d == nullptr) return 0;
  // A texture drawn with both tints has two entries, each with its own pixels and version.
  uint64_t key = texture.id() | (tint == TintMode::Flat ? kFlatBit : 0);
  auto& slot = textures_[key];
  if (slot.handle != 0 && slot.version == texture.version()) return slot.handle;
  // With an unchanged size the handle is reused and only the pixels are replaced.
  if (slot.handle == 0 || slot.width != texture.width() || slot.height != texture.height()) {
    if (slot.handle != 0) backend_->DestroyTexture(slot.handle);
    slot.handle = backend_->CreateTexture(texture.width(), texture.height(), TextureUsage::Static, texture.filterMode());
    slot.width = texture.width();
    slot.height = texture.height();
    auto shared = texture.weak_from_this().lock();
    slot.alive = std::const_pointer_cast<Texture>(shared);
  }
  // Backends take rows from the top; flat tints keep only the alpha.
  auto src = t2d->GetPixels32();
  std::vector<Color32> rows(src.size());
  const auto w = static_cast<size_t>(texture.width()), h = static_cast<size_t>(texture.height());
  for (size_t y = 0; y < h; ++y) {
    // Reverses the rows: with a height of 4, output row 0 comes from source row 3.
    const Color32* from = &src[(h - 1 - y) * w];
    Color32* to = &rows[y * w];
    if (tint == TintMode::Flat) {
      // White times the vertex colour is that colour, so the backend's ordinary multiplication
      // yields a flat tint shaped by the texel's alpha.
      for (size_t x = 0; x < w; ++x) to[x] = {255, 255, 255, from[x].a};
    } else {
      std::memcpy(to, from, w * sizeof(Color32));
    }
  }
  backend_->UpdateTexture(slot.handle, rows);
  slot.version = texture.version();
  return slot.handle;
}

void RenderSystem::ReleaseDeadTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A texture that no shared_ptr owns leaves this empty, and an empty weak_ptr counts as
    // expired, so its copy lasts only until the next frame.
    if (it->second.alive.expired()) {
      backend_->DestroyTexture(it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
