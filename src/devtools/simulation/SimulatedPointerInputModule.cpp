/*
 * Dumps the input module as text: its type name, then three lines for each record in pointerData_,
 * with positions and deltas to two decimals. The bold tags are rich-text markup.
 */
#include "devtools/simulation/SimulatedPointerInputModule.h"

#include <fmt/format.h>

namespace melodeck {

namespace {
// The alive check comes before name(), so a reference whose object is gone prints None instead of
// being followed.
std::string NameOf(const engine::Ref<engine::GameObject>& object) { return object.alive() ? object->name() : "None"; }
}  // namespace

std::string SimulatedPointerInputModule::ToString() const {
  std::string text = fmt::format("<b>Pointer Input Module of type: </b>{}\n", TypeName());
  for (const auto& [id, pointer] : pointerData_) {
    text += fmt::format("<B>Pointer:</b> {}\n", id);
    text += fmt::format("position: ({:.2f}, {:.2f}), delta: ({:.2f}, {:.2f}), eligibleForClick: {}, dragging: {}\n",
                        pointer->position.x, pointer->position.y, pointer->delta.x, pointer->delta.y,
                        pointer->eligibleForClick, pointer->dragging);
    text += fmt::format("pointerEnter: {}, pointerPress: {}, pointerDrag: {}, clickCount: {}\n",
                        NameOf(pointer->pointerEnter), pointer->pointerPress() ? pointer->pointerPress()->name() : "None",
                        NameOf(pointer->pointerDrag), pointer->clickCount);
  }
  return text;
}

}  // namespace melodeck
