#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;

// The pieces the instrument list rows are built from.
class InstrumentRows {
 public:
  static constexpr float RowHeight = 44;
  static constexpr float PictureSize = 32;
  static constexpr float StaffPictureSize = 24;

  struct Row {
    engine::RectTransform* root = nullptr;
    // The rounded graphic the row's selection tints; it takes the row's clicks.
    engine::Image* target = nullptr;
    engine::Button* button = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* name = nullptr;
  };
  // A row left to right, picture and name, starting `indent` in; with a button on the row unless
  // the row's owner takes the clicks itself.
  static Row Build(engine::Transform* parent, const std::string& objectName, float indent, float pictureSize, bool withButton = true);
  // A 32-unit switch drawn by the part switch pictures, on a 40-unit target.
  static AwesomeToggle* AddPartToggle(engine::Transform& parent, const std::string& name, bool sound);
};

}  // namespace melodeck
