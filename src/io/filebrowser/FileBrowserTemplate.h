#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace melodeck {

// The template "Dialogs/File Browser Dialog": the navigation row (back, forward, up and the
// path), the list with its header (icon, name, created, modified, size) and both scroll bars,
// the name field with the file types, and cancel and confirm.
class FileBrowserTemplate {
 public:
  // Line and header heights of the template, and the gap between columns.
  static constexpr float LineHeight = 40;
  static constexpr float HeaderHeight = 36;
  static constexpr float SeparatorWidth = 8;

  static void Register();
  static engine::GameObject* Build(engine::Transform* parent);
};

}  // namespace melodeck
