#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/text/TextLayout.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

// The shared look of the app's dialogs: colours, type sizes and the pieces their templates are
// built from (cards, texts, buttons, check boxes).
class DialogLook {
 public:
  static constexpr engine::Color Surface = engine::Color::FromBytes(0xFF, 0xFF, 0xFF);
  static constexpr engine::Color Border = engine::Color::FromBytes(0xE3, 0xE6, 0xEC);
  static constexpr engine::Color TextColor = engine::Color::FromBytes(0x1F, 0x24, 0x30);
  static constexpr engine::Color SecondaryText = engine::Color::FromBytes(0x5F, 0x66, 0x75);
  static constexpr engine::Color Primary = engine::Color::FromBytes(0x3A, 0x6F, 0xF7);
  static constexpr engine::Color PrimaryPressed = engine::Color::FromBytes(0x2C, 0x58, 0xC9);
  static constexpr engine::Color Danger = engine::Color::FromBytes(0xD6, 0x45, 0x45);
  static constexpr engine::Color Overlay{0, 0, 0, 0.4f};

  static constexpr float CaptionSize = 13, BodySize = 16, TitleSize = 20;
  static constexpr int Padding = 24, Spacing = 16, ButtonSpacing = 8;
  static constexpr float CardMaxWidth = 560, ScreenMargin = 16, ButtonHeight = 40, ButtonMinWidth = 96;
  static constexpr int CardRadius = 12, ButtonRadius = 8;

  // A white rounded rectangle with a 1-unit border of `border` (sliced, so it keeps its corners).
  [[nodiscard]] static std::shared_ptr<engine::Sprite> RoundedSprite(int radius, engine::Color fill, engine::Color border);
  // A soft shadow: a rounded rectangle whose alpha falls off over `blur` units.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> ShadowSprite(int radius, int blur);

  // A child stretched over its parent.
  static engine::RectTransform& Stretch(engine::RectTransform& rect);
  [[nodiscard]] static engine::RectTransform& NewRect(const std::string& name, engine::Transform& parent);
  // A text laid out by its parent's layout group.
  static engine::Text* AddText(const std::string& name, engine::Transform& parent, float size, engine::Color color,
                               engine::FontStyle style = engine::FontStyle::Regular,
                               engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Left);
  // A filled (primary) or outlined (secondary) button with a label; `label` receives the text.
  static engine::Button* AddButton(const std::string& name, engine::Transform& parent, bool primary, engine::Text** label);
  // A filled button of AddButton in the danger colour, for an answer that destroys something.
  static void PaintDanger(engine::Button& button);
};

}  // namespace melodeck
