#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace melodeck {

// A number drawn with the music font's digits (time signatures), centred on its origin with the
// digits' middle on the baseline. One sprite renderer per digit, kept for reuse.
class MusicNumberText : public engine::Component {
 public:
  // Staff spaces in the text's own units.
  float unitsPerSpace = 1;
  // "timeSig" for time-signature digits.
  std::string glyphPrefix = "timeSig";
  engine::Color color = engine::Color::black();
  int sortingOrder = 0;

  MusicNumberText() { receivesUpdates_ = false; }

  // Shows the digits of the text ("4", "12"); other characters are left out.
  void SetText(const std::string& digits);
  [[nodiscard]] const std::string& text() const { return text_; }
  // The drawn digits' box in the text's own units.
  [[nodiscard]] engine::Bounds textBounds() const { return bounds_; }
  void SetColor(engine::Color c);

 private:
  std::string text_;
  engine::Bounds bounds_;
  std::vector<engine::SpriteRenderer*> digits_;
};

}  // namespace melodeck
