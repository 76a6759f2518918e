#pragma once

namespace melodeck {

// The zoom bar was switched on or off.
struct ZoomBarChangeEvent {
  bool isZoomBarActive = false;
};

}  // namespace melodeck
