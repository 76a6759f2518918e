/*
 * Loads one texture and hot spot per pointer type and switches the hardware cursor between them.
 * Awake fills the table and claims the static instance, through which the static calls reach
 * Apply, the one place that sets the cursor. Without an instance those calls do nothing and the
 * type reads as Normal.
 */
#include "editing/components/MouseCursorTexturizer.h"

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/log/Debug.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Texture2D.h"

namespace melodeck {

engine::Vector2 MouseCursorTexturizer::GetCursorHotspot(PointerCursorType type) {
  switch (type) {
    case PointerCursorType::Normal:
    case PointerCursorType::Add:
    case PointerCursorType::Delete:
    case PointerCursorType::Help: return {3, 3};
    case PointerCursorType::Resize: return {16, 16};
  }
  throw std::invalid_argument("Invalid case " + EnumName(type) + " in getCursorHotspot");
}

void MouseCursorTexturizer::Awake() {
  if (instance && instance.get() != this) {
    engine::Debug::LogError("Multiple instances of MouseCursorTexturizer!");
    // A second instance leaves before loading textures, so its table is not filled.
    return;
  }
  instance = this;
  if (pointerCursors.size() != static_cast<size_t>(kPointerCursorTypeCount)) {
    pointerCursors.assign(static_cast<size_t>(kPointerCursorTypeCount), {});
  }
  for (int i = 0; i < kPointerCursorTypeCount; ++i) {
    const auto type = static_cast<PointerCursorType>(i);
    MouseCursorTexture& entry = pointerCursors[static_cast<size_t>(i)];
    entry.Type = type;
    entry.Texture = engine::Resources::LoadTexture(kTextureFolder + EnumName(type) + " Cursor");
    entry.Hotspot = GetCursorHotspot(type);
  }
}

void MouseCursorTexturizer::OnDestroy() {
  // A duplicate being destroyed must not unregister the instance in use.
  if (instance.get() == this) instance.reset();
}

PointerCursorType MouseCursorTexturizer::GetCursorType() {
  return instance ? instance->cursorType : PointerCursorType::Normal;
}

void MouseCursorTexturizer::SetCursorType(PointerCursorType type, bool saveCurrentCursorType,
                                          bool blockCursorChangesUntilReset) {
  if (instance) instance->Apply(type, saveCurrentCursorType, blockCursorChangesUntilReset);
}

void MouseCursorTexturizer::ResetCursorType() {
  if (!instance) return;
  // The block has to be lifted first, because Apply returns at once while it is set.
  instance->isBlockingCursorChangesUntilReset = false;
  instance->Apply(instance->savedCursorType, false, false);
}

void MouseCursorTexturizer::Apply(PointerCursorType type, bool saveCurrentCursorType, bool blockCursorChangesUntilReset) {
  // A request for the type already shown also ends here, so its save and block flags have no
  // effect.
  if (type == cursorType || isBlockingCursorChangesUntilReset) return;
  const auto index = static_cast<size_t>(type);
  if (index < pointerCursors.size()) {
    const MouseCursorTexture& picture = pointerCursors[index];
    engine::Cursor::SetCursor(picture.Texture.get(), picture.Hotspot, engine::CursorMode::Auto);
  }
  if (blockCursorChangesUntilReset) isBlockingCursorChangesUntilReset = true;
  // Saved before cursorType is overwritten. From Normal, a change to Resize with both flags saves
  // Normal and blocks; a later Add is ignored, and the reset brings Normal back.
  if (saveCurrentCursorType) savedCursorType = cursorType;
  cursorType = type;
}

}  // namespace melodeck
