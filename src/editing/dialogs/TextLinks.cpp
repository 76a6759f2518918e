/*
 * Turns a screen point into the text's local space and looks up the link there in the text's
 * laid-out info, returning its id or nothing.
 */
#include "editing/dialogs/TextLinks.h"

#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace melodeck {

std::optional<std::string> TextLinks::LinkAt(const engine::Text& text, engine::Vector2 screenPoint, const engine::Camera* camera) {
  const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(text.rectTransform(), screenPoint, camera);
  if (!local) return std::nullopt;
  const engine::TextInfo& info = text.textInfo();
  const int link = engine::TextLayout::FindIntersectingLink(info, *local);
  // A negative index means no link was hit; the upper bound guards the array access below.
  if (link < 0 || link >= static_cast<int>(info.links.size())) return std::nullopt;
  return info.links[static_cast<size_t>(link)].id;
}

}  // namespace melodeck
