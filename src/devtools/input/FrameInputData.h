#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devtools/input/PressedState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace melodeck {

class InputFramesReader;
class InputFramesWriter;

// One frame of time values and device input, field for field as EngineService answers them.
// Frames are shared by reference between a list and the reproducer that answers from it.
class FrameInputData {
 public:
  using AxisMap = std::map<std::string, float, std::less<>>;
  using ButtonMap = std::map<std::string, PressedState, std::less<>>;
  using KeyMap = std::map<engine::KeyCode, PressedState>;
  using MouseButtonMap = std::map<int32_t, PressedState>;

  // Bytes of the fixed part of a record (time values, flag, scroll and mouse position) and of a
  // whole record without map entries or touches.
  static constexpr size_t kFixedRecordSize = 89;
  static constexpr size_t kEmptyRecordSize = kFixedRecordSize + 6 * 4;
  static constexpr size_t kTouchRecordSize = 40;

  float realtimeSinceStartup = 0;
  int32_t renderedFrameCount = 0;
  int32_t frameCount = 0;
  float timeScale = 0;
  float maximumParticleDeltaTime = 0;
  float smoothDeltaTime = 0;
  float maximumDeltaTime = 0;
  int32_t captureFramerate = 0;
  float fixedDeltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedUnscaledTime = 0;
  float unscaledTime = 0;
  float fixedTime = 0;
  float deltaTime = 0;
  float timeSinceLevelLoad = 0;
  float time = 0;
  float fixedUnscaledDeltaTime = 0;
  bool inFixedTimeStep = false;
  engine::Vector2 mouseScrollDelta;
  engine::Vector3 mousePosition;
  std::optional<AxisMap> Axis;
  std::optional<AxisMap> AxisRaw;
  std::optional<ButtonMap> Buttons;
  std::optional<KeyMap> Keys;
  std::optional<MouseButtonMap> MouseButtons;
  std::optional<std::vector<engine::Touch>> Touches;

  // A key is Down or Pressed. Fixed at the first request until ResetCache.
  [[nodiscard]] bool anyKey() const;
  // Some key went down in this frame and none is held from an earlier frame. Cached like anyKey.
  [[nodiscard]] bool anyKeyDown() const;
  void ResetCache();

  // A frame whose five maps are present and empty; no touches.
  [[nodiscard]] static FrameInputData GetInitializedFrame();
  // The time values and the fixed-step flag from the engine's frame clock.
  static void FillWithTime(FrameInputData& frame);
  // A deep copy without the cached values.
  [[nodiscard]] static FrameInputData Clone(const FrameInputData& other);

  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] std::string ToStringOneLine() const;

  void Write(InputFramesWriter& writer) const;
  [[nodiscard]] static FrameInputData Read(InputFramesReader& reader);

 private:
  mutable std::optional<bool> anyKey_;
  mutable std::optional<bool> anyKeyDown_;
};

}  // namespace melodeck
