#pragma once

namespace melodeck {

// The two templates of the figure library's figures, "Prefabs/Draggable Menu Note" and
// "Prefabs/Draggable Menu Decorator": a rectangle with the figure component and a layout element.
class FigureMenuTemplates {
 public:
  static constexpr const char* kNoteGroup = "Prefabs/Draggable Menu Note";
  static constexpr const char* kDecorator = "Prefabs/Draggable Menu Decorator";
  // Registering again changes nothing.
  static void Register();
};

}  // namespace melodeck
