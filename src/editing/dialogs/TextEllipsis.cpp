/*
 * Cuts a text to the width of its rectangle and puts an ellipsis after it. SetText only stores and
 * shows the full text; LateUpdate then calls Fit whenever the width differs from the last one
 * fitted, so layout changes are picked up without a call from outside.
 */
#include "editing/dialogs/TextEllipsis.h"

#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace melodeck {

namespace {
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";
}

void TextEllipsis::SetText(const std::string& fullText) {
  fullText_ = fullText;
  // No real width is -1, so the next LateUpdate fits the new text even if the rectangle has not
  // changed.
  fittedWidth_ = -1;
  if (text) text->set_text(fullText);
}

void TextEllipsis::LateUpdate() {
  if (!text) return;
  const float width = text->rectTransform().rectSize().x;
  if (width != fittedWidth_) Fit(width);
}

void TextEllipsis::Fit(float width) {
  fittedWidth_ = width;
  const engine::TextSettings& settings = text->settings();
  auto fits = [&](std::string_view candidate) { return engine::TextLayout::PreferredSize(candidate, settings, 0).x <= width; };
  if (width <= 0 || fits(fullText_)) {
    text->set_text(fullText_);
    return;
  }
  // The longest run of whole characters that fits with the ellipsis after it.
  std::vector<int> offsets;
  const std::u32string characters = engine::DecodeUtf8(fullText_, &offsets);
  auto prefix = [&](int count) {
    const size_t end = count < static_cast<int>(offsets.size()) ? static_cast<size_t>(offsets[static_cast<size_t>(count)]) : fullText_.size();
    return fullText_.substr(0, end);
  };
  int low = 0, high = static_cast<int>(characters.size());
  while (low < high) {
    // Rounding up keeps the search moving: with low 3 and high 4 it tries 4, while rounding down
    // would try 3 forever.
    const int middle = (low + high + 1) / 2;
    if (fits(prefix(middle) + std::string(Ellipsis))) low = middle;
    else high = middle - 1;
  }
  std::string shown = prefix(low);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  text->set_text(shown + std::string(Ellipsis));
}

}  // namespace melodeck
