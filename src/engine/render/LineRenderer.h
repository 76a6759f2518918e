/*
 * Holds the points, widths and colours of a line, and reports to the Renderer base when a change
 * can move its bounds. Setters that touch points, widths or the coordinate space call
 * BoundsChanged; a new setter of that kind must do so too. Colours leave the bounds alone and need
 * no report.
 */
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline of constant or tapering width, drawn untextured with colours blended from start to
// end. Points are in world space, or in the object's local space when useWorldSpace is off.
class LineRenderer : public Clonable<LineRenderer, Renderer> {
 public:
  LineRenderer() { reportsBoundsChanges_ = true; }
  LineRenderer(const LineRenderer&) = default;

  [[nodiscard]] int positionCount() const { return static_cast<int>(positions_.size()); }
  // Shrinking drops points from the end and growing keeps the existing ones; a negative count
  // empties the line.
  void set_positionCount(int count) {
    positions_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    BoundsChanged();
  }
  void SetPosition(int index, Vector3 p);
  [[nodiscard]] Vector3 GetPosition(int index) const;
  // Replaces the whole list, so the count changes with it.
  void SetPositions(std::vector<Vector3> points) {
    positions_ = std::move(points);
    BoundsChanged();
  }
  [[nodiscard]] const std::vector<Vector3>& positions() const { return positions_; }

  [[nodiscard]] float startWidth() const { return startWidth_; }
  void set_startWidth(float w) {
    startWidth_ = w;
    BoundsChanged();
  }
  [[nodiscard]] float endWidth() const { return endWidth_; }
  void set_endWidth(float w) {
    endWidth_ = w;
    BoundsChanged();
  }
  // Overwrites both ends, so an earlier taper is lost.
  void set_widthMultiplier(float w) {
    startWidth_ = endWidth_ = w;
    BoundsChanged();
  }
  [[nodiscard]] Color startColor() const { return startColor_; }
  void set_startColor(Color c) { startColor_ = c; }
  [[nodiscard]] Color endColor() const { return endColor_; }
  void set_endColor(Color c) { endColor_ = c; }
  void set_color(Color c) { startColor_ = endColor_ = c; }
  [[nodiscard]] bool useWorldSpace() const { return useWorldSpace_; }
  void set_useWorldSpace(bool v) {
    useWorldSpace_ = v;
    BoundsChanged();
  }
  [[nodiscard]] bool loop() const { return loop_; }
  // No bounds report is needed: the closing segment joins two existing points and stays inside
  // their box.
  void set_loop(bool v) { loop_ = v; }

  [[nodiscard]] Bounds localBounds() const override;
  // A single point has no segment; Draw returns early on the same condition.
  [[nodiscard]] bool HasGeometry() const override { return positions_.size() >= 2; }
  void Draw(RenderBatch& batch) const override;

 private:
  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
