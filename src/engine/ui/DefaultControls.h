#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class Transform;

// Builds the standard controls in the app's look: an 8-unit grid, 40-unit touch targets,
// corners of 12 on panels and 8 on buttons and fields, full round on toggles, primary buttons
// filled and secondary ones outlined, Inter text at 16 (13 for captions, 20 for titles).
// Each returns the control's root object, made under `parent`, with a LayoutElement giving its
// preferred size; sprites are drawn by code at twice the canvas resolution.
class DefaultControls {
 public:
  enum class ButtonStyle { Primary, Secondary, Danger };

  // A rounded rectangle for 9-slicing: `radius` corners, filled, with a border ring.
  [[nodiscard]] static std::shared_ptr<Sprite> RoundedRect(float radius, Color fill, Color border = Color::clear(),
                                                           float borderWidth = 0.0f);
  // A soft shadow for a rounded rectangle of `radius`, blurred over `spread` units.
  [[nodiscard]] static std::shared_ptr<Sprite> Shadow(float radius, float spread);
  // A switch track with its knob, off (knob left, grey) or on (knob right, primary).
  [[nodiscard]] static std::shared_ptr<Sprite> Switch(bool on);

  // A card: its children "Shadow" and "Background" (the surface) stay out of its layout.
  static GameObject* CreatePanel(Transform* parent, const std::string& name = "Panel");
  static GameObject* CreateText(Transform* parent, const std::string& text, float size = 16.0f, Color color = Color(0, 0, 0, 0));
  static GameObject* CreateButton(Transform* parent, const std::string& label, ButtonStyle style = ButtonStyle::Primary);
  static GameObject* CreateToggle(Transform* parent, const std::string& label, bool on = false);
  static GameObject* CreateSlider(Transform* parent);
  static GameObject* CreateScrollbar(Transform* parent);
  // A vertical scroll view; its content (a vertical layout that fits its height) is the child
  // "Viewport/Content".
  static GameObject* CreateScrollView(Transform* parent);
  static GameObject* CreateInputField(Transform* parent, const std::string& placeholder);
  static GameObject* CreateDropdown(Transform* parent, const std::vector<std::string>& options);
};

}  // namespace engine
