#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;

// The toolbar's look and its control builders: icon toggles and buttons on 40-unit targets,
// command buttons with an icon over a caption, the surfaces of the bar and its panels.
class ToolbarLook {
 public:
  static constexpr float ControlSize = 44;
  static constexpr float IconSize = 24;
  static constexpr float CaptionSize = 13;
  // Captions with a word too wide for their button shrink down to this size.
  static constexpr float CaptionMinSize = 9;
  static constexpr float ControlsRowHeight = 56;
  static constexpr engine::Vector2 CommandSize{68, 60};
  static constexpr engine::Color PressedFill = engine::Color::FromBytes(0xEE, 0xF1, 0xF6);
  static constexpr engine::Color OnFill = engine::Color::FromBytes(0xE4, 0xEC, 0xFE);
  static constexpr engine::Color OnPressedFill = engine::Color::FromBytes(0xD2, 0xDF, 0xFD);
  static constexpr engine::Color Danger = engine::Color::FromBytes(0xD6, 0x45, 0x45);

  // A rectangle anchored at one point of its parent.
  static engine::RectTransform& Anchored(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                                         engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
  // A rectangle filling its parent less the insets (left, bottom) and (right, top).
  static engine::RectTransform& Filling(const std::string& name, engine::Transform& parent, engine::Vector2 insetMin,
                                        engine::Vector2 insetMax);
  // A Material Design Icons glyph, centred in its parent.
  static engine::Text* Icon(engine::Transform& parent, const std::string& glyph, engine::Color color, float size = IconSize);
  // A two-state icon toggle; `tooltipId` names its tooltip.
  static AwesomeToggle* IconToggle(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                   const std::string& tooltipId, engine::Color iconColor);
  static engine::Button* IconButton(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                    const std::string& tooltipId);
  // An icon over a translated caption; the caption's text id is `captionId`.
  static engine::GameObject* Captioned(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                       const std::string& captionId, engine::Vector2 size);
  // A captioned two-state toggle (the panels' switches).
  static AwesomeToggle* CaptionedToggle(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                        const std::string& captionId, engine::Vector2 size);
  // The arrow of a panel's handle: up to open it, down to close it.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Chevron(bool up);
  // A card of the surface colour with a border.
  static engine::Image* Surface(engine::GameObject& object, int radius);
  // A fade from the surface colour at one end to transparent at the other (leftOpaque: at x 0).
  [[nodiscard]] static std::shared_ptr<engine::Sprite> EdgeFade(bool leftOpaque);
  // A thin spacer of a row laid out by a horizontal layout group.
  static void Gap(engine::Transform& row, float width);
};

}  // namespace melodeck
