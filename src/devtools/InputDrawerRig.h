#pragma once

namespace engine {
class RectTransform;
}

namespace melodeck {

class InputDrawer;

// Builds an InputDrawer into the running scene: a camera of its own that looks only at the drawer's
// layer (no other camera draws it) at one unit per screen pixel, a dot and a segment template,
// and the overlay text at the top left of `canvas`, which takes no pointer hits.
class InputDrawerRig {
 public:
  static constexpr const char* kLayerName = "Input Drawer";
  static constexpr float kDotDiameter = 18;
  static constexpr float kSegmentWidth = 4;

  static InputDrawer* Build(engine::RectTransform& canvas);
};

}  // namespace melodeck
