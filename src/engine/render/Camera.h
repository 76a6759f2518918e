#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic camera looking along its +z axis. Screen points are in pixels of its target
// from the bottom-left corner; viewport points run 0..1 over its `rect`.
class Camera : public Clonable<Camera> {
 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  [[nodiscard]] float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float s) { orthographicSize_ = s; }
  [[nodiscard]] bool orthographic() const { return true; }
  [[nodiscard]] float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  [[nodiscard]] LayerMask cullingMask() const { return cullingMask_; }
  void set_cullingMask(LayerMask m) { cullingMask_ = m; }
  [[nodiscard]] Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(Color c) { backgroundColor_ = c; }
  [[nodiscard]] CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
  [[nodiscard]] float nearClipPlane() const { return near_; }
  void set_nearClipPlane(float v) { near_ = v; }
  [[nodiscard]] float farClipPlane() const { return far_; }
  void set_farClipPlane(float v) { far_ = v; }
  // Normalized viewport rectangle on the target.
  [[nodiscard]] Rect rect() const { return rect_; }
  void set_rect(Rect r) { rect_ = r; }
  [[nodiscard]] const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void set_targetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }

  // Width over height: set, or else that of the pixel rectangle.
  [[nodiscard]] float aspect() const;
  void set_aspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_.reset(); }

  // The target's size (the render texture's, or the screen's).
  [[nodiscard]] int targetWidth() const;
  [[nodiscard]] int targetHeight() const;
  [[nodiscard]] Rect pixelRect() const;
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;

  [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
  [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const;

  [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
  [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the point is the distance in front of the camera.
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
  [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
  [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // Renders this camera now into its target, whether enabled or not.
  void Render();

  // The draw list of the last render, in drawing order.
  [[nodiscard]] const std::vector<DrawItem>& drawList() const { return drawList_; }

  // The first enabled camera tagged "MainCamera".
  [[nodiscard]] static Camera* main();
  // Enabled cameras by depth.
  [[nodiscard]] static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  float orthographicSize_ = 5.0f;
  float depth_ = 0.0f;
  LayerMask cullingMask_ = LayerMask::Everything();
  Color backgroundColor_ = Color::FromBytes(49, 77, 121, 0);
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect rect_{0, 0, 1, 1};
  std::shared_ptr<RenderTexture> targetTexture_;
  std::optional<float> aspect_;
  std::vector<DrawItem> drawList_;
  std::vector<DrawItem> scratch_;
  bool registered_ = false;
};

}  // namespace engine
