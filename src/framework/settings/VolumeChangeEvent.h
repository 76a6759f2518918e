#pragma once

namespace melodeck {

// Base of the three volume events; never raised itself.
struct VolumeChangeEvent {
  float Volume = 0.0f;
};

}  // namespace melodeck
