#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "functional/ObjectPool.h"

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

class FrameInputData;

// Shows simulated or replayed input: a dot at the mouse position of each frame, coloured by the
// state of mouse button 0, short-lived segments tracing a drag, and an overlay with the frame
// number and the keys of the frame.
class InputDrawer : public engine::Component {
 public:
  // Segments closer than this (squared, in world units) are not drawn.
  static constexpr float kMinSegmentSqrLength = 1e-10f;
  // How long a segment stays before it goes back to the pool.
  static constexpr float kSegmentLifetime = 0.15f;

  // Set in the scene: the dot (an object with a sprite renderer), one segment (an object with a
  // line renderer), their parents, the camera that turns screen positions into world positions
  // and the overlay text. Dot and segments are drawn at the distance of pointsParent in front of
  // the camera.
  engine::Ref<engine::GameObject> pointTemplate;
  engine::Ref<engine::GameObject> lineTemplate;
  engine::Ref<engine::Transform> pointsParent;
  engine::Ref<engine::Transform> linesParent;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Text> text;

  void Start() override;
  // Draws one frame; called once per frame by the driver of a run.
  void DrawInput(const FrameInputData& inputData);

  [[nodiscard]] engine::SpriteRenderer* activePoint() const { return activePoint_; }
  [[nodiscard]] const Functional::ObjectPool<engine::LineRenderer*>* linesPool() const { return linesPool_.get(); }

 private:
  void DrawSegment(engine::Vector3 from, engine::Vector3 to);

  std::unique_ptr<Functional::ObjectPool<engine::LineRenderer*>> linesPool_;
  engine::SpriteRenderer* activePoint_ = nullptr;
  engine::Vector3 previousWorldPosition_;
  std::string sb_;
};

}  // namespace melodeck
