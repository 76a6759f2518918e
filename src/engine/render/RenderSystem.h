#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/CellGrid.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderBatch.h"

namespace engine {

class Camera;
class RenderTexture;
class Renderer;
class Texture;

// The engine's drawing: the registered cameras and renderers, per-camera draw lists (culled by
// layer and view, sorted by sorting layer, order and depth), the backend's copies of textures,
// and the visibility of renderers. Renders every enabled camera by depth in the frame's render
// step. The backend is the window's SDL renderer when the engine has a window, else a
// recording backend.
class RenderSystem : public EngineModule {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // The running engine's render system (made on first use); throws without an engine.
  [[nodiscard]] static RenderSystem& Get();
  // The running engine's render system if there is one.
  [[nodiscard]] static RenderSystem* Current();

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  [[nodiscard]] RenderBackend& backend() const { return *backend_; }

  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameras_; }
  [[nodiscard]] size_t rendererCount() const { return renderers_.size(); }
  // The renderer's bounds or world placement changed: its place in the grid of world bounds is
  // renewed before the next draw list.
  void MarkMoved(Renderer& renderer);
  // The same for every renderer (the fonts that lay out text changed, for one).
  void MarkAllMoved();

  // Every enabled camera by depth (into its own target), then visibility callbacks.
  void RenderFrame();
  // One camera into its own target (the screen or its render texture); nothing when its render
  // texture cannot be made.
  void Render(Camera& camera);
  // Makes the backend's copy of a render texture now; false when the backend cannot.
  [[nodiscard]] bool PrepareTarget(const RenderTexture& texture);
  // Builds the camera's draw list (culled and sorted, as for its target) without drawing.
  void CollectDrawList(Camera& camera);
  // One camera into `width` x `height` pixels read back from the backend, in tiles of at most
  // 4096 pixels (or the backend's largest texture) a side. Throws std::invalid_argument for sizes
  // below 1 or above 16384.
  [[nodiscard]] PixelBuffer Capture(Camera& camera, int width, int height);
  // Reads a render texture (or the screen, for null) back; empty when that fails.
  [[nodiscard]] PixelBuffer ReadPixels(const RenderTexture* texture);

  // The backend texture holding `texture`, uploaded when its pixels changed.
  BackendTexture Resolve(const Texture& texture, TintMode tint);

  // Frames rendered and the batches of the last frame (one backend draw each).
  [[nodiscard]] long long renderedFrames() const { return renderedFrames_; }
  [[nodiscard]] int lastFrameDrawCalls() const { return lastDrawCalls_; }

 private:
  struct Target {
    BackendTexture texture = 0;
    int width = 0;   // the whole picture the camera's viewport spans
    int height = 0;
    int offsetX = 0;  // this target's place in that picture
    int offsetY = 0;
    int outWidth = 0;  // this target's own size
    int outHeight = 0;
  };
  struct Uploaded {
    std::weak_ptr<void> alive;
    BackendTexture handle = 0;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
  };
  void RenderInto(Camera& camera, const Target& target);
  // The camera's view half sizes for a viewport of pw x ph pixels.
  static void ViewExtents(const Camera& camera, float pw, float ph, float& halfW, float& halfH);
  void BuildDrawList(Camera& camera, const Matrix4x4& worldToCamera, float halfW, float halfH);
  // The world area (x and y) a camera's view covers, widened a little; false for a turned camera,
  // whose view is not such an area.
  [[nodiscard]] static bool ViewArea(const Matrix4x4& worldToCamera, float halfW, float halfH, Vector2& min,
                                     Vector2& max);
  // The grid with every moved renderer re-placed.
  CellGrid<Renderer>& UpdatedGrid();
  void RebuildGrid();
  // Lists whose members know their place through `index`.
  static void Enlist(std::vector<Renderer*>& list, Renderer& r, int Renderer::*index);
  static void Unlist(std::vector<Renderer*>& list, Renderer& r, int Renderer::*index);
  BackendTexture TargetFor(const RenderTexture& texture);
  void ReleaseDeadTextures();
  void UpdateVisibility();

  Engine& engine_;
  int hookId_ = 0;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Renderer*> renderers_;
  // World bounds of the renderers; those that do not report changes sit at infinite bounds.
  CellGrid<Renderer> grid_;
  std::vector<Renderer*> moved_;
  size_t gridBuiltFor_ = 0;  // how many renderers the cell size was chosen for
  std::vector<Renderer*> seen_;     // those drawn by some camera this frame
  std::vector<Renderer*> shown_;    // those whose isVisible holds
  std::vector<Camera*> cameras_;
  uint32_t nextSequence_ = 1;
  std::unordered_map<uint64_t, Uploaded> textures_;  // by texture id, flat tints at id | 1 << 63
  std::vector<std::pair<uint64_t, uint64_t>> sortKeys_;
  RenderBatch batch_;
  long long renderedFrames_ = 0;
  int drawCalls_ = 0;
  int lastDrawCalls_ = 0;
};

}  // namespace engine
