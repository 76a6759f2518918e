/*
 * Maps points between world, viewport and screen space for an orthographic view, and keeps the
 * camera registered with the render system while enabled. World points pass through the camera
 * matrix, are scaled by the orthographic size and aspect to 0..1, then placed in the pixel
 * rectangle; the inverse methods undo these steps in reverse. The pixel rectangle and matrices are
 * computed on demand, so a changed target, rect or transform counts at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::Camera() { receivesUpdates_ = false; }

// Copies the settings and shares the target texture. The draw lists and registered_ keep their
// defaults, so a copy does not pass for a registered camera. A new setting must be added here too.
Camera::Camera(const Camera& other)
    : Clonable<Camera>(other),
      orthographicSize_(other.orthographicSize_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      backgroundColor_(other.backgroundColor_),
      clearFlags_(other.clearFlags_),
      near_(other.near_),
      far_(other.far_),
      rect_(other.rect_),
      targetTexture_(other.targetTexture_),
      aspect_(other.aspect_) {}

Camera::~Camera() {
  if (registered_) {
    if (auto* system = RenderSystem::Current()) system->Unregister(*this);
  }
}

void Camera::OnEnable() {
  if (Engine::Current() != nullptr) RenderSystem::Get().Register(*this);
}

void Camera::OnDisable() {
  if (auto* system = RenderSystem::Current()) system->Unregister(*this);
}

// Looks in order at the render texture, the backend's screen and the engine's configured width; 1
// is the last resort and keeps the size nonzero.
int Camera::targetWidth() const {
  if (targetTexture_) return targetTexture_->width();
  if (auto* system = RenderSystem::Current()) return system->backend().screenWidth();
  return Engine::Current() != nullptr ? Engine::Current()->options().width : 1;
}

int Camera::targetHeight() const {
  if (targetTexture_) return targetTexture_->height();
  if (auto* system = RenderSystem::Current()) return system->backend().screenHeight();
  return Engine::Current() != nullptr ? Engine::Current()->options().height : 1;
}

Rect Camera::pixelRect() const {
  auto w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  float x0 = std::clamp(rect_.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect_.y, 0.0f, 1.0f) * h;
  float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f) * w, y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f) * h;
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Scale is fixed at one, so scaling the camera's object does not zoom the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

// Inverts cameraToWorldMatrix without a general inverse: the translation is undone first, then the
// rotation.
Matrix4x4 Camera::worldToCameraMatrix() const {
  Quaternion inv = transform().rotation().Inverse();
  Matrix4x4 r = Matrix4x4::Rotate(inv);
  return r * Matrix4x4::Translate(-transform().position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
  // orthographicSize_ is half the visible height. With size 5 and aspect 2, halfW is 10, so a
  // camera-space x of 5 gives 5 / 20 + 0.5 = 0.75. z passes through as the distance.
  float halfH = orthographicSize_, halfW = halfH * aspect();
  return {c.x / (2 * halfW) + 0.5f, c.y / (2 * halfH) + 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float halfH = orthographicSize_, halfW = halfH * aspect();
  Vector3 c{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
  return cameraToWorldMatrix().MultiplyPoint3x4(c);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  // An empty pixel rectangle gives 0 instead of a division by zero.
  return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::Render() { RenderSystem::Get().Render(*this); }

// Goes by depth, so the lowest tagged camera wins. Null when none is tagged or there is no render
// system.
Camera* Camera::main() {
  for (Camera* c : allCameras()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  auto* system = RenderSystem::Current();
  if (system == nullptr) return {};
  std::vector<Camera*> out;
  for (Camera* c : system->cameras()) {
    if (c->alive() && c->isActiveAndEnabled()) out.push_back(c);
  }
  // The stable sort keeps cameras of equal depth in the render system's order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

}  // namespace engine
