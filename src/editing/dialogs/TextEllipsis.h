#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace melodeck {

// Shows as much of a one-line text as its width holds, ending in "…" when it is cut, so that
// long names never run into their neighbours.
class TextEllipsis : public engine::Component {
 public:
  void SetText(const std::string& fullText);
  [[nodiscard]] const std::string& FullText() const { return fullText_; }
  void LateUpdate() override;

  engine::Ref<engine::Text> text;

 private:
  void Fit(float width);

  std::string fullText_;
  float fittedWidth_ = -1;
};

}  // namespace melodeck
