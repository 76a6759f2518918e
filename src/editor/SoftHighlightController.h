#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace melodeck {

class ClickableSheetElement;
class ScoreObject;
class SoftHighlightObject;

// The hover outline around the one sheet element under the mouse. The outline becomes a child of
// the element, so it moves and scales with it; hiding it detaches it, so that pooled elements
// never carry it away. The element shapes the outline itself.
class SoftHighlightController : public engine::Component {
 public:

  engine::Ref<ScoreObject> scoreObject;

  void Start() override;

  // Places the outline on the element unless it already shows there; none hides it.
  void ProcessSoftHighlight(ClickableSheetElement* element);
  [[nodiscard]] bool SoftHighlightIsActive() const;
  void DeactivateSoftHighlight();
  void GetUserActionsStateAsString(std::string& sb) const;

  [[nodiscard]] ClickableSheetElement* ElementWithHighlight() const { return elementWithHighlight_.get(); }
  [[nodiscard]] SoftHighlightObject* SoftHighlight() const { return softHighlight_.get(); }

 private:
  void PlaceOn(ClickableSheetElement& element);
  void EnsureOutline();

  engine::Ref<ClickableSheetElement> elementWithHighlight_;
  engine::Ref<SoftHighlightObject> softHighlight_;
};

}  // namespace melodeck
