#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

// How a texel becomes a colour: multiplied by the vertex colour, or replaced by it keeping the
// texel's alpha (a flat tint).
enum class TintMode : uint8_t { Multiply, Flat };

// Gathers triangles of consecutive draws that share a texture and hands them on in one piece.
class RenderBatch {
 public:
  using Sink = std::function<void(const Texture* texture, TintMode tint, std::span<const RenderVertex> vertices,
                                  std::span<const int> indices)>;
  explicit RenderBatch(Sink sink) : sink_(std::move(sink)) {}

  // Texture of the following triangles (null for untextured ones); flushes on a change. A
  // shared texture is held while it is the batch's (until another is set or the batch is reset):
  // the next draw may drop its last other owner (a sprite's cached resolution variant, say).
  void SetTexture(const Texture* texture, TintMode tint = TintMode::Multiply) {
    if (texture == texture_ && tint == tint_) return;
    Flush();
    texture_ = texture;
    held_ = texture != nullptr ? texture->weak_from_this().lock() : nullptr;
    tint_ = tint;
  }
  // Space for `count` vertices; their indices start at the returned base.
  RenderVertex* AddVertices(int count, int& base) {
    base = static_cast<int>(vertices_.size());
    vertices_.resize(vertices_.size() + static_cast<size_t>(count));
    return vertices_.data() + base;
  }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  // Two triangles over four vertices in order around the quad.
  void AddQuadIndices(int base) {
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
  }
  void Flush() {
    if (!indices_.empty() && sink_) sink_(texture_, tint_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
  }
  void Reset() {
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    held_.reset();
    tint_ = TintMode::Multiply;
  }

  // The transforms from the renderer's local space and from world space to target pixels, set
  // for each draw.
  Matrix4x4 toTarget = Matrix4x4::identity();
  Matrix4x4 worldToTarget = Matrix4x4::identity();

 private:
  Sink sink_;
  std::vector<RenderVertex> vertices_;
  std::vector<int> indices_;
  const Texture* texture_ = nullptr;
  std::shared_ptr<const Texture> held_;
  TintMode tint_ = TintMode::Multiply;
};

}  // namespace engine
