#pragma once

#include <cstdint>

#include "devtools/input/InputFrames.h"
#include "engine/input/IEngineService.h"

namespace melodeck {

// Answers every time and input query from the frame at Index of a list of frames, so that a
// recorded or simulated run drives the app once it is installed as EngineService's
// implementation. A query while Index is not a frame of the list throws std::out_of_range.
class InputFrameReproducer : public engine::IEngineService {
 public:
  InputFrameReproducer();
  // Answers from `frames` itself, not a copy.
  explicit InputFrameReproducer(InputFramesPtr frames);

  void Add(FrameInputData frame) { inputFrames_->push_back(std::move(frame)); }
  [[nodiscard]] const InputFramesPtr& GetReproducedFrames() const { return inputFrames_; }
  [[nodiscard]] int32_t Index() const { return index_; }
  [[nodiscard]] FrameInputData& Current() const;
  // One frame on; true while the new index is a frame of the list.
  bool MoveNext();
  // The index is below the frame count (also before the first MoveNext).
  [[nodiscard]] bool HasMore() const;
  void Reset() { index_ = -1; }

  [[nodiscard]] float realtimeSinceStartup() const override { return Current().realtimeSinceStartup; }
  [[nodiscard]] int renderedFrameCount() const override { return Current().renderedFrameCount; }
  [[nodiscard]] int frameCount() const override { return Current().frameCount; }
  [[nodiscard]] float timeScale() const override { return Current().timeScale; }
  [[nodiscard]] float maximumParticleDeltaTime() const override { return Current().maximumParticleDeltaTime; }
  [[nodiscard]] float smoothDeltaTime() const override { return Current().smoothDeltaTime; }
  [[nodiscard]] float maximumDeltaTime() const override { return Current().maximumDeltaTime; }
  [[nodiscard]] int captureFramerate() const override { return Current().captureFramerate; }
  [[nodiscard]] float fixedDeltaTime() const override { return Current().fixedDeltaTime; }
  [[nodiscard]] float unscaledDeltaTime() const override { return Current().unscaledDeltaTime; }
  [[nodiscard]] float fixedUnscaledTime() const override { return Current().fixedUnscaledTime; }
  [[nodiscard]] float unscaledTime() const override { return Current().unscaledTime; }
  [[nodiscard]] float fixedTime() const override { return Current().fixedTime; }
  [[nodiscard]] float deltaTime() const override { return Current().deltaTime; }
  [[nodiscard]] float timeSinceLevelLoad() const override { return Current().timeSinceLevelLoad; }
  [[nodiscard]] float time() const override { return Current().time; }
  [[nodiscard]] float fixedUnscaledDeltaTime() const override { return Current().fixedUnscaledDeltaTime; }
  [[nodiscard]] bool inFixedTimeStep() const override { return Current().inFixedTimeStep; }
  [[nodiscard]] bool anyKey() const override { return Current().anyKey(); }
  [[nodiscard]] bool anyKeyDown() const override { return Current().anyKeyDown(); }
  [[nodiscard]] int touchCount() const override;
  [[nodiscard]] engine::Vector2 mouseScrollDelta() const override { return Current().mouseScrollDelta; }
  [[nodiscard]] engine::Vector3 mousePosition() const override { return Current().mousePosition; }
  [[nodiscard]] float GetAxis(std::string_view axisName) const override;
  [[nodiscard]] float GetAxisRaw(std::string_view axisName) const override;
  [[nodiscard]] bool GetButton(std::string_view buttonName) const override;
  [[nodiscard]] bool GetButtonDown(std::string_view buttonName) const override;
  [[nodiscard]] bool GetButtonUp(std::string_view buttonName) const override;
  [[nodiscard]] bool GetKey(engine::KeyCode key) const override;
  [[nodiscard]] bool GetKeyDown(engine::KeyCode key) const override;
  [[nodiscard]] bool GetKeyUp(engine::KeyCode key) const override;
  [[nodiscard]] bool GetMouseButton(int button) const override;
  [[nodiscard]] bool GetMouseButtonDown(int button) const override;
  [[nodiscard]] bool GetMouseButtonUp(int button) const override;
  // std::out_of_range outside the frame's touches; engine::MissingReferenceException on a frame
  // without touches.
  [[nodiscard]] engine::Touch GetTouch(int index) const override;

 protected:
  int32_t index_ = -1;

 private:
  InputFramesPtr inputFrames_;
};

}  // namespace melodeck
