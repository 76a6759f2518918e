/*
 * Keeps the commands it receives in memory instead of drawing them. SetTarget and SetClip in the
 * header hold the current state, and each recorded draw or clear copies it, so later changes leave
 * the records intact. BeginFrame drops the recorded draws and clears, while textures and last
 * clear colours live on.
 */
#include "engine/render/RecordingRenderBackend.h"

#include <algorithm>

namespace engine {

RecordingRenderBackend::RecordingRenderBackend(int screenWidth, int screenHeight, int maxTextureSize)
    : width_(screenWidth), height_(screenHeight), maxTextureSize_(maxTextureSize), clip_{0, 0, screenWidth, screenHeight} {}

BackendTexture RecordingRenderBackend::CreateTexture(int width, int height, TextureUsage usage, FilterMode) {
  // Ids start at 1, so 0 is free to mean failure.
  if (width < 1 || height < 1 || width > maxTextureSize_ || height > maxTextureSize_) return 0;
  BackendTexture id = next_++;
  textures_[id] = {width, height, usage, 0, {}};
  return id;
}

void RecordingRenderBackend::UpdateTexture(BackendTexture texture, std::span<const Color32> pixels) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  it->second.uploads++;
  it->second.pixels.assign(pixels.begin(), pixels.end());
}

void RecordingRenderBackend::DestroyTexture(BackendTexture texture) {
  textures_.erase(texture);
  lastClear_.erase(texture);
}

void RecordingRenderBackend::Clear(Color32 color) {
  clears_.push_back({target_, clip_, color});
  // The clip is ignored here: a clear of part of a target makes the whole target read back as that
  // colour.
  lastClear_[target_] = color;
}

void RecordingRenderBackend::DrawTriangles(BackendTexture texture, std::span<const RenderVertex> vertices,
                                           std::span<const int> indices) {
  ++drawCount_;
  triangles_ += indices.size() / 3;
  if (!keepGeometry) return;
  draws_.push_back({target_, texture, clip_, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
}

bool RecordingRenderBackend::ReadPixels(RectInt area, std::span<Color32> out) {
  // Negative sides count as zero, so such an area succeeds with any buffer.
  if (out.size() < static_cast<size_t>(std::max(area.width, 0)) * static_cast<size_t>(std::max(area.height, 0))) return false;
  auto it = lastClear_.find(target_);
  std::fill(out.begin(), out.end(), it != lastClear_.end() ? it->second : Color32::clear());
  return true;
}

void RecordingRenderBackend::BeginFrame() {
  draws_.clear();
  clears_.clear();
  triangles_ = 0;
  drawCount_ = 0;
}

}  // namespace engine
