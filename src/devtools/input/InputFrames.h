#pragma once

#include <memory>
#include <vector>

#include "devtools/input/FrameInputData.h"

namespace melodeck {

// A list of recorded frames, shared by the recorder, the reproducer and whoever edits them.
using InputFrames = std::vector<FrameInputData>;
using InputFramesPtr = std::shared_ptr<InputFrames>;

}  // namespace melodeck
