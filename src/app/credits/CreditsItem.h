/*
 * Describes credit entries as plain data behind a common base, kept in order in a list of shared
 * pointers. The text builder finds out each entry's kind with dynamic_cast, and a kind it does not
 * test for adds nothing to the text.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace melodeck {

// One entry of the credits: a line of text, an inline picture or an empty line.
class CreditsItem {
 public:
  // Also makes the base polymorphic, without which dynamic_cast would not compile.
  virtual ~CreditsItem() = default;
};

class CreditsText : public CreditsItem {
 public:
  CreditsText(std::string text_, float size_, std::optional<std::string> color_ = std::nullopt)
      : text(std::move(text_)), size(size_), color(std::move(color_)) {}
  std::string text;
  float size;
  // Without a value the line keeps the text component's own colour.
  std::optional<std::string> color;
};

class CreditsImage : public CreditsItem {
 public:
  CreditsImage(std::string spriteAssetName_, std::string imageName_, float imageSize_)
      : spriteAssetName(std::move(spriteAssetName_)), imageName(std::move(imageName_)), imageSize(imageSize_) {}
  std::string spriteAssetName;
  std::string imageName;
  float imageSize;
};

class CreditsSpace : public CreditsItem {
 public:
  explicit CreditsSpace(float height_) : height(height_) {}
  // Used as the font size of a line break.
  float height;
};

using CreditsItems = std::vector<std::shared_ptr<CreditsItem>>;

}  // namespace melodeck
