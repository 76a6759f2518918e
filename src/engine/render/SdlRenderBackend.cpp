/*
 * Draws textured and plain triangles through an SDL renderer, either one passed in or a software
 * one it creates over its own surface. Textures are known to callers by number, with 0 standing
 * for the screen as a target and for no texture when drawing. SetTarget and SetClip keep target_
 * and area_ in step with SDL, and geometry is cut to area_ before it is handed over. On a software
 * renderer, textured triangles first pass through a search for rectangles that can be drawn as
 * copies. EndFrame returns to the screen and empties target_, so the next clip or draw measures it
 * again.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/log/Debug.h"
#include "engine/render/VisiblePart.h"

namespace engine {

// DrawGeometry passes RenderVertex arrays to SDL by a cast, so size and member offsets must agree;
// a change to either struct stops the build here.
static_assert(sizeof(SDL_Vertex) == sizeof(RenderVertex));
static_assert(offsetof(SDL_Vertex, color) == offsetof(RenderVertex, color));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(RenderVertex, uv));

namespace {
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  if (renderer_ == nullptr) throw std::invalid_argument("SdlRenderBackend needs a renderer");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  software_ = IsSoftware(renderer_);
  (void)ScreenSize();
}

// Takes over both pointers: owned_ makes the destructor free them.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), owned_(true) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  software_ = IsSoftware(renderer_);
  (void)ScreenSize();
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw std::runtime_error(std::string("SDL surface failed: ") + SDL_GetError());
  // The renderer draws straight into the surface, which therefore has to live as long as the
  // renderer does.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(std::string("SDL software renderer failed: ") + SDL_GetError());
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

// Textures go first, because destroying a renderer also frees its textures and would leave these
// pointers dangling. The surface goes last, after the renderer that draws into it. A renderer
// passed in from outside is only set back to the screen.
SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
  if (owned_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  } else {
    SDL_SetRenderTarget(renderer_, nullptr);
  }
}

// Returns 0 when the size is out of range or SDL refuses the texture, so a caller can test the
// result before using it.
BackendTexture SdlRenderBackend::CreateTexture(int width, int height, TextureUsage usage, FilterMode filter) {
  if (width < 1 || height < 1 || width > maxTextureSize() || height > maxTextureSize()) return 0;
  int access = usage == TextureUsage::Target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (t == nullptr) {
    Debug::LogError(std::string("SDL texture failed: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  BackendTexture id = next_++;
  textures_[id] = t;
  return id;
}

void SdlRenderBackend::UpdateTexture(BackendTexture texture, std::span<const Color32> pixels) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  int w = 0, h = 0;
  SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
  // A span shorter than the texture is ignored, since SDL would read past its end. A 64 x 32
  // texture needs 2048 pixels, at 256 bytes a row.
  if (pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
  SDL_UpdateTexture(it->second, nullptr, pixels.data(), w * 4);
}

void SdlRenderBackend::DestroyTexture(BackendTexture texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  // A texture that is still the target is released first, so that drawing does not go on into a
  // destroyed one.
  if (SDL_GetRenderTarget(renderer_) == it->second) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

// An unknown number selects the screen, just as 0 does.
void SdlRenderBackend::SetTarget(BackendTexture target) {
  SDL_Texture* t = nullptr;
  if (target != 0) {
    auto it = textures_.find(target);
    if (it != textures_.end()) t = it->second;
  }
  if (SDL_GetRenderTarget(renderer_) != t) {
    // Last chance to measure the screen: once the texture is the target, SDL reports the texture's
    // size instead.
    if (t != nullptr) (void)ScreenSize();
    SDL_SetRenderTarget(renderer_, t);
  }
  // Done even if the target stays the same, so each SetTarget starts with the whole target open
  // and drops an earlier clip.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SetTargetArea();
}

void SdlRenderBackend::SetClip(RectInt area) {
  SDL_Rect r{area.x, area.y, area.width, area.height};
  SDL_RenderSetClipRect(renderer_, &r);
  if (target_.empty()) SetTargetArea();
  // area_ becomes the overlap of clip and target. On an 800 x 600 target, a clip at x = 700 with
  // width 200 gives x1 = 800 and a width of 100. A clip wholly outside would give a negative size,
  // which max turns into 0.
  const int x0 = std::max(area.x, target_.x), y0 = std::max(area.y, target_.y);
  const int x1 = std::min(area.xMax(), target_.xMax()), y1 = std::min(area.yMax(), target_.yMax());
  area_ = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void SdlRenderBackend::SetTargetArea() {
  int w = 0, h = 0;
  if (SDL_Texture* t = SDL_GetRenderTarget(renderer_); t != nullptr) {
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  } else {
    std::tie(w, h) = ScreenSize();
  }
  target_ = {0, 0, w, h};
  area_ = target_;
}

// Geometry that lies inside area_ goes to SDL unchanged; the rest is cut into the two scratch
// vectors first. These are members, so their memory is reused from call to call. Nothing is sent
// when the cut leaves no triangles.
void SdlRenderBackend::DrawGeometry(SDL_Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
  if (indices.empty()) return;
  if (target_.empty()) SetTargetArea();
  if (VisiblePart::Inside(vertices, indices, area_)) {
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    return;
  }
  clippedVertices_.clear();
  clippedIndices_.clear();
  VisiblePart::ClipTriangles(vertices, indices, area_, clippedVertices_, clippedIndices_);
  if (clippedIndices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(clippedVertices_.data()),
                     static_cast<int>(clippedVertices_.size()), clippedIndices_.data(), static_cast<int>(clippedIndices_.size()));
}

void SdlRenderBackend::Clear(Color32 c) {
  // Without blending, the colour replaces what was there, alpha included; blended, a transparent
  // clear would change nothing. Blending is restored at the end because it is the mode set at
  // construction.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  // A clear respects the clip: only its rectangle is filled when one is set, otherwise the whole
  // target.
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_RenderFillRect(renderer_, &clip);
  } else {
    SDL_RenderFillRect(renderer_, nullptr);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawTriangles(BackendTexture texture, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
  SDL_Texture* t = nullptr;
  if (texture != 0) {
    auto it = textures_.find(texture);
    // An unknown number draws nothing, whereas 0 draws in the vertex colours alone.
    if (it == textures_.end()) return;
    t = it->second;
  }
  if (software_ && t != nullptr) {
    DrawQuadsAsCopies(t, vertices, indices);
    return;
  }
  DrawGeometry(t, vertices, indices);
}

namespace {

// Two triangles over four vertices whose picture runs across the rectangle's axes: an upright
// rectangle showing its texture turned by a quarter.
bool IsTurnedQuad(std::span<const RenderVertex> vertices, std::span<const int> six) {
  std::array<int, 4> corners{};
  int count = 0;
  for (int index : six) {
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
    // Two triangles sharing an edge name two corners twice, so repeats are skipped. A fifth
    // distinct index, or fewer than four, means this is no quad.
    if (std::find(corners.begin(), corners.begin() + count, index) != corners.begin() + count) continue;
    if (count == 4) return false;
    corners[static_cast<size_t>(count++)] = index;
  }
  if (count != 4) return false;
  const RenderVertex& a = vertices[static_cast<size_t>(corners[0])];
  // Compares the first corner with the others. If one step changes only x on screen but only v in
  // the texture, as from (0,0) to (10,0) with uv from (0,0) to (0,1), the picture is turned. The
  // same holds for y with u.
  for (int k = 1; k < 4; ++k) {
    const RenderVertex& b = vertices[static_cast<size_t>(corners[static_cast<size_t>(k)])];
    const bool alongX = b.position.y == a.position.y && b.position.x != a.position.x;
    const bool alongY = b.position.x == a.position.x && b.position.y != a.position.y;
    const bool alongU = b.uv.y == a.uv.y && b.uv.x != a.uv.x;
    const bool alongV = b.uv.x == a.uv.x && b.uv.y != a.uv.y;
    if ((alongX && alongV) || (alongY && alongU)) return true;
  }
  return false;
}

}  // namespace

// Walks the indices and sorts them three ways: quads that can be copied, turned quads drawn as
// separate triangles, and the rest, gathered in pending_ and drawn together.
void SdlRenderBackend::DrawQuadsAsCopies(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                                         std::span<const int> indices) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &scaleMode);
  const auto filter = scaleMode == SDL_ScaleModeNearest ? VisiblePart::Filter::Nearest : VisiblePart::Filter::Linear;
  pending_.clear();
  // Runs before anything is drawn directly, so the gathered triangles keep their place in the
  // drawing order.
  auto flushPending = [&] {
    if (pending_.empty()) return;
    DrawGeometry(texture, vertices, pending_);
    pending_.clear();
  };
  const size_t n = indices.size();
  size_t i = 0;
  while (i < n) {
    bool copied = false;
    if (i + 6 <= n) {
      const int a = indices[i];
      // A quad a..a+3 split along its diagonal a, a+2: (a, a+1, a+2, a, a+2, a+3) or
      // (a, a+1, a+2, a+2, a+3, a). Sprites go round it starting along x, UI meshes along y
      // (also when a camera draws their canvas with the first split).
      const bool firstSplit = indices[i + 3] == a && indices[i + 4] == a + 2 && indices[i + 5] == a + 3;
      const bool secondSplit = indices[i + 3] == a + 2 && indices[i + 4] == a + 3 && indices[i + 5] == a;
      // The range check on a comes first, because q[0] to q[3] are read below without further
      // checks.
      if (a >= 0 && static_cast<size_t>(a) + 3 < vertices.size() && indices[i + 1] == a + 1 && indices[i + 2] == a + 2 &&
          (firstSplit || secondSplit)) {
        const RenderVertex* q = &vertices[static_cast<size_t>(a)];
        // Neighbouring corners must share one screen coordinate and the matching texture
        // coordinate. That rules out rotated or skewed quads, and those whose picture is turned.
        const bool spriteQuad = q[0].position.y == q[1].position.y && q[1].position.x == q[2].position.x &&
                                q[2].position.y == q[3].position.y && q[3].position.x == q[0].position.x &&
                                q[0].uv.y == q[1].uv.y && q[1].uv.x == q[2].uv.x && q[2].uv.y == q[3].uv.y &&
                                q[3].uv.x == q[0].uv.x;
        const bool uiQuad = q[0].position.x == q[1].position.x && q[1].position.y == q[2].position.y &&
                            q[2].position.x == q[3].position.x && q[3].position.y == q[0].position.y &&
                            q[0].uv.x == q[1].uv.x && q[1].uv.y == q[2].uv.y && q[2].uv.x == q[3].uv.x &&
                            q[3].uv.y == q[0].uv.y;
        const bool aligned = spriteQuad || uiQuad;
        // A copy has a single tint for the whole rectangle, so a quad with a colour gradient has
        // to stay with the triangles.
        bool oneColour = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
        // Texture coordinates become texels: u = 0.25 in a texture 256 wide gives 64. Corners 0
        // and 2 are opposite each other, so they span the whole rectangle.
        float su0 = q[0].uv.x * static_cast<float>(tw), su1 = q[2].uv.x * static_cast<float>(tw);
        float sv0 = q[0].uv.y * static_cast<float>(th), sv1 = q[2].uv.y * static_cast<float>(th);
        // Blits take whole texels.
        bool wholeTexels = std::fabs(su0 - std::round(su0)) < 1e-3f && std::fabs(su1 - std::round(su1)) < 1e-3f &&
                           std::fabs(sv0 - std::round(sv0)) < 1e-3f && std::fabs(sv1 - std::round(sv1)) < 1e-3f;
        // The software renderer's textured triangles misplace texels far into a big texture,
        // which garbles glyphs taken from an atlas: UI quads at their own size from a big texture
        // are copied. Small pictures (the pieces of sliced panels) stay with the triangles, so
        // their pieces keep meeting without seams.
        const bool ownSize = std::fabs(std::fabs(q[2].position.x - q[0].position.x) - std::fabs(su1 - su0)) < 0.5f &&
                             std::fabs(std::fabs(q[2].position.y - q[0].position.y) - std::fabs(sv1 - sv0)) < 0.5f;
        const bool fromAtlas = ownSize && std::max(tw, th) >= 256;
        // Sprite quads are copied at any scale, UI quads only when fromAtlas holds.
        if (aligned && oneColour && wholeTexels && (spriteQuad || fromAtlas)) {
          flushPending();
          float x0 = std::min(q[0].position.x, q[2].position.x), x1 = std::max(q[0].position.x, q[2].position.x);
          float y0 = std::min(q[0].position.y, q[2].position.y), y1 = std::max(q[0].position.y, q[2].position.y);
          int flip = SDL_FLIP_NONE;
          // Mirrored when the texture runs against the screen axes.
          if ((su1 < su0) != (q[2].position.x < q[0].position.x)) flip |= SDL_FLIP_HORIZONTAL;
          // Flips when only one of the two runs backwards. With sv0 = 64, sv1 = 32 and y growing
          // from corner 0 to 2, the picture is mirrored; if both shrink, the corners were merely
          // listed from the far end.
          if ((sv1 < sv0) != (q[2].position.y < q[0].position.y)) flip |= SDL_FLIP_VERTICAL;
          // Taking the minimum and the absolute difference keeps the rectangle positive for
          // mirrored quads, whose direction is already held in flip.
          SDL_Rect src{static_cast<int>(std::round(std::min(su0, su1))), static_cast<int>(std::round(std::min(sv0, sv1))),
                       static_cast<int>(std::round(std::fabs(su1 - su0))), static_cast<int>(std::round(std::fabs(sv1 - sv0)))};
          SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
          // A copy at its own size lands on whole pixels: the software renderer would otherwise
          // round position and size apart and resample the picture by a pixel (blurred glyphs).
          if (std::fabs(dst.w - static_cast<float>(src.w)) < 0.5f && std::fabs(dst.h - static_cast<float>(src.h)) < 0.5f) {
            // For example, x0 = 10.4 and a width of 15.8 for 16 texels becomes x = 10 and a width
            // of 16.
            dst = {std::round(x0), std::round(y0), static_cast<float>(src.w), static_cast<float>(src.h)};
          }
          // Only the texels that show go to SDL, at the whole pixels SDL would put them: a
          // copy that reaches past the target is otherwise scaled whole into a scratch surface.
          VisiblePart::Copy copy{{src.x, src.y, src.w, src.h},
                                 {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)},
                                 (flip & SDL_FLIP_HORIZONTAL) != 0,
                                 (flip & SDL_FLIP_VERTICAL) != 0,
                                 filter};
          // The target may not have been measured since EndFrame, and area_ is needed for the cut.
          if (target_.empty()) SetTargetArea();
          copies_.clear();
          if (src.w > 0 && src.h > 0) VisiblePart::ClipCopyInPieces(copy, area_, copies_);
          if (!copies_.empty()) {
            SDL_SetTextureColorMod(texture, q[0].color.r, q[0].color.g, q[0].color.b);
            SDL_SetTextureAlphaMod(texture, q[0].color.a);
          }
          // The cut can yield several pieces. All share the tint set above and the same flip.
          for (const VisiblePart::Copy& piece : copies_) {
            const SDL_Rect part{piece.source.x, piece.source.y, piece.source.width, piece.source.height};
            const SDL_FRect onto{static_cast<float>(piece.destination.x), static_cast<float>(piece.destination.y),
                                 static_cast<float>(piece.destination.width), static_cast<float>(piece.destination.height)};
            SDL_RenderCopyExF(renderer_, texture, &part, &onto, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
          }
          // Set even when the cut left no pieces: the quad has been dealt with and must not reach
          // the triangle path as well.
          copied = true;
          i += 6;
        }
      }
    }
    if (!copied && i + 6 <= n && IsTurnedQuad(vertices, indices.subspan(i, 6))) {
      // SDL's software renderer takes a pair of triangles that fills an upright rectangle for a
      // copy, mirroring a picture turned by a quarter instead of turning it: one at a time.
      flushPending();
      // i moves on by three per triangle, so both are consumed here.
      for (int t = 0; t < 2; ++t, i += 3) DrawGeometry(texture, vertices, indices.subspan(i, 3));
      copied = true;
    }
    if (!copied) {
      // Moves on by one triangle, not six indices, so a quad that follows a lone triangle is still
      // found: with nine indices, the search tries 0 and then 3. Fewer than three leftover indices
      // are taken too, which lets the loop end.
      size_t end = std::min(n, i + 3);
      for (; i < end; ++i) pending_.push_back(indices[i]);
    }
  }
  flushPending();
  // The tint is stored in the texture itself, so it goes back to white to keep the last copy's
  // colour from staying on it.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// Pixels are written row by row without gaps, so out must hold width * height of them; anything
// beyond that is left untouched. An empty area or a short span returns false before SDL is asked.
bool SdlRenderBackend::ReadPixels(RectInt area, std::span<Color32> out) {
  if (area.width <= 0 || area.height <= 0) return false;
  if (out.size() < static_cast<size_t>(area.width) * static_cast<size_t>(area.height)) return false;
  SDL_Rect r{area.x, area.y, area.width, area.height};
  return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.data(), area.width * 4) == 0;
}

std::pair<int, int> SdlRenderBackend::ScreenSize() const {
  // SDL reports the size of the current target; the screen's is kept from the last time it was
  // the target.
  if (SDL_GetRenderTarget(renderer_) == nullptr) SDL_GetRendererOutputSize(renderer_, &screenW_, &screenH_);
  return {screenW_, screenH_};
}

int SdlRenderBackend::screenWidth() const { return ScreenSize().first; }

int SdlRenderBackend::screenHeight() const { return ScreenSize().second; }

// One number serves both sides, so the smaller maximum wins: 8192 by 4096 gives 4096. A limit_
// above 0 can lower that but not raise it, and 16384 applies when SDL reports no maximum.
int SdlRenderBackend::maxTextureSize() const {
  SDL_RendererInfo info;
  int max = 16384;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
    max = std::min(info.max_texture_width, info.max_texture_height > 0 ? info.max_texture_height : info.max_texture_width);
  }
  return limit_ > 0 ? std::min(max, limit_) : max;
}

void SdlRenderBackend::EndFrame() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The screen may change size between frames. Emptying target_ makes the next SetClip or draw
  // call SetTargetArea, which also renews area_.
  target_ = {};
}

}  // namespace engine
