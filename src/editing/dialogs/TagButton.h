#pragma once

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

namespace melodeck {

// The button that shows a colour tag: the tag picture with the no-colour cross over it.
class TagButton {
 public:
  struct Parts {
    engine::Button* button = nullptr;
    engine::Image* tag = nullptr;
    engine::Image* cross = nullptr;
  };
  static Parts Add(engine::Transform& parent);
};

}  // namespace melodeck
