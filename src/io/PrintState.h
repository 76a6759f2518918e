#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace melodeck {

class NotificationSystem;
class ScoreObject;
class SelectionsController;
class SheetPlayerVisuals;

// The editor's marks over the drawn sheet, left out of a page capture: the selection's
// highlights, the keyboard cursor, the playing cursor, the play markers, the hover outline and
// the notices. They are hidden while the state lives and show as before once it is restored.
class PrintState {
 public:
  // Where the marks are; any may be missing (a sheet drawn without the editor has none of them).
  struct Marks {
    engine::Ref<SelectionsController> selections;
    engine::Ref<SheetPlayerVisuals> playerVisuals;
    engine::Ref<NotificationSystem> notifications;
  };

  // Whether the sheet was laid out again while the marks were hidden.
  enum class Layout { Kept, Redrawn };

  PrintState(ScoreObject& score, const Marks& marks);
  PrintState(const PrintState&) = delete;
  PrintState& operator=(const PrintState&) = delete;
  // Restores as after a kept layout unless restored already.
  ~PrintState();

  // Shows the marks again. After a redraw the highlights that hung on the old drawn objects are
  // not brought back; the selection is shown again on the new layout instead.
  void Restore(Layout layout);

 private:
  struct Hidden {
    engine::Ref<engine::Component> component;
    bool enabled;
    // Part of the drawn sheet's own objects, which a redraw recycles.
    bool onSheet;
  };
  void Hide(engine::Component& component, bool onSheet);
  void HideRenderersOf(engine::GameObject& object, bool onSheet);

  engine::Ref<SelectionsController> selections_;
  std::vector<Hidden> hidden_;
  bool restored_ = false;
};

}  // namespace melodeck
