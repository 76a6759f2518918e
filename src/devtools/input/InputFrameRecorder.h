#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devtools/input/InputFrames.h"
#include "engine/input/IEngineService.h"

namespace melodeck {

// Samples a facade implementation once per Record into a growing list of frames: frame time,
// scroll, mouse, the listed axes and logical buttons, every key code, mouse buttons 0 to 2 and the
// touches. The other time values stay zero. A development aid; not tuned.
class InputFrameRecorder {
 public:
  using Names = std::optional<std::vector<std::string>>;

  explicit InputFrameRecorder(const engine::IEngineService& inputService, Names axisToCheck = std::nullopt,
                              Names axisRawToCheck = std::nullopt, Names buttonsToCheck = std::nullopt);

  void Record();
  [[nodiscard]] int RecordCount() const { return static_cast<int>(inputFrames_->size()); }
  // The recorder's own list.
  [[nodiscard]] const InputFramesPtr& GetInputFrameData() const { return inputFrames_; }
  void Reset() { inputFrames_->clear(); }

  // Every declared key code in ascending order, an alias giving its value again.
  [[nodiscard]] static const std::vector<engine::KeyCode>& AllKeyCodes();

 private:
  InputFramesPtr inputFrames_ = std::make_shared<InputFrames>();
  const engine::IEngineService& inputService_;
  Names axisToCheck_;
  Names axisRawToCheck_;
  Names buttonsToCheck_;
};

}  // namespace melodeck
