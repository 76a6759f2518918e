#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Sprite;
}  // namespace engine

namespace melodeck {

// Edits a score's title, author and colour tag.
class ScoreInfoDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Score Info Dialog";

  // An empty colour text stands for several colours (several projects at once) and shows the
  // several-tags picture; none and malformed texts are no colour.
  static ScoreInfoDialog* Create(const std::string& scoreName, const std::string& author, const std::optional<std::string>& currentHexColor,
                                 const Action& onConfirm, const Action& onCancel);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // As typed.
  [[nodiscard]] std::string ScoreTitleNewText() const;
  [[nodiscard]] std::string ScoreAuthorNewText() const;
  [[nodiscard]] const std::optional<engine::Color>& TagColor() const { return tagColor_; }
  // "#RRGGBB" of the tag colour; none without one.
  [[nodiscard]] std::optional<std::string> HexColor() const;

  void OnTagButtonClick();
  void Awake() override;

  engine::Ref<engine::Button> changeTagButton;
  engine::Ref<engine::Image> tagImage;
  engine::Ref<engine::Image> crossImage;
  std::shared_ptr<engine::Sprite> multipleTagsSprite;
  std::shared_ptr<engine::Sprite> singleTagSprite;
  engine::Ref<engine::InputField> scoreNameNew;
  engine::Ref<engine::InputField> authorNameNew;

 private:
  void SetTagColor(const std::optional<engine::Color>& color);

  std::optional<engine::Color> tagColor_;
};

}  // namespace melodeck
