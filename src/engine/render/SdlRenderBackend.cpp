#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"

namespace engine {

static_assert(sizeof(SDL_Vertex) == sizeof(RenderVertex));
static_assert(offsetof(SDL_Vertex, color) == offsetof(RenderVertex, color));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(RenderVertex, uv));

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  if (renderer_ == nullptr) throw std::invalid_argument("SdlRenderBackend needs a renderer");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), owned_(true) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw std::runtime_error(std::string("SDL surface failed: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(std::string("SDL software renderer failed: ") + SDL_GetError());
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
  if (owned_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  } else {
    SDL_SetRenderTarget(renderer_, nullptr);
  }
}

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
  if (pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
  SDL_UpdateTexture(it->second, nullptr, pixels.data(), w * 4);
}

void SdlRenderBackend::DestroyTexture(BackendTexture texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  if (SDL_GetRenderTarget(renderer_) == it->second) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderBackend::SetTarget(BackendTexture target) {
  SDL_Texture* t = nullptr;
  if (target != 0) {
    auto it = textures_.find(target);
    if (it != textures_.end()) t = it->second;
  }
  if (SDL_GetRenderTarget(renderer_) != t) SDL_SetRenderTarget(renderer_, t);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::SetClip(RectInt area) {
  clip_ = area;
  SDL_Rect r{area.x, area.y, area.width, area.height};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::Clear(Color32 c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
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
    if (it == textures_.end()) return;
    t = it->second;
  }
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

bool SdlRenderBackend::ReadPixels(RectInt area, std::span<Color32> out) {
  if (area.width <= 0 || area.height <= 0) return false;
  if (out.size() < static_cast<size_t>(area.width) * static_cast<size_t>(area.height)) return false;
  SDL_Rect r{area.x, area.y, area.width, area.height};
  return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.data(), area.width * 4) == 0;
}

int SdlRenderBackend::screenWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderBackend::screenHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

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
}

}  // namespace engine
