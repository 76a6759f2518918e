#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace melodeck {

// The pictures of the heard and shown switches of a part: a speaker and an eye, on a light
// primary tile when on, greyed and struck through when off.
class PartTogglePictures {
 public:
  static constexpr int Size = 32;
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Sound(bool on);
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Visible(bool on);
};

}  // namespace melodeck
