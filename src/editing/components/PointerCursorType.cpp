/*
 * Names pointer types for the cursor texture paths and error texts, so changing a name also
 * changes which texture is loaded.
 */
#include "editing/components/PointerCursorType.h"

namespace melodeck {

std::string EnumName(PointerCursorType type) {
  switch (type) {
    case PointerCursorType::Normal: return "Normal";
    case PointerCursorType::Add: return "Add";
    case PointerCursorType::Delete: return "Delete";
    case PointerCursorType::Resize: return "Resize";
    case PointerCursorType::Help: return "Help";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace melodeck
