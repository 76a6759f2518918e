#pragma once

#include <vector>

#include "editing/components/MouseCursorTexture.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace melodeck {

// The hardware mouse cursor of the editor: one picture per pointer type, switched through the
// static operations, which act on the single instance. A change can block later changes until
// a reset, which goes back to the type saved with it.
class MouseCursorTexturizer : public engine::Component {
 public:
  static inline engine::Ref<MouseCursorTexturizer> instance;
  static constexpr const char* kTextureFolder = "Textures/Cursors/";

  // Indexed by the type's value; filled when the component wakes.
  std::vector<MouseCursorTexture> pointerCursors;

  MouseCursorTexturizer() { receivesUpdates_ = false; }
  void Awake() override;
  void OnDestroy() override;

  [[nodiscard]] static PointerCursorType GetCursorType();
  static void SetCursorType(PointerCursorType type, bool saveCurrentCursorType, bool blockCursorChangesUntilReset);
  static void ResetCursorType();

  // Throws std::invalid_argument for a value outside the enumeration.
  [[nodiscard]] static engine::Vector2 GetCursorHotspot(PointerCursorType type);

  [[nodiscard]] PointerCursorType SavedCursorType() const { return savedCursorType; }
  [[nodiscard]] bool IsBlockingCursorChangesUntilReset() const { return isBlockingCursorChangesUntilReset; }

 private:
  void Apply(PointerCursorType type, bool saveCurrentCursorType, bool blockCursorChangesUntilReset);

  PointerCursorType cursorType = PointerCursorType::Normal;
  PointerCursorType savedCursorType = PointerCursorType::Normal;
  bool isBlockingCursorChangesUntilReset = false;
};

}  // namespace melodeck
