#pragma once

#include "devtools/simulation/SimulatedPointerInputModule.h"
#include "engine/math/Vector2.h"

namespace melodeck {

// The UI's standalone input module driven entirely by EngineService: mouse pointer events,
// selection, keyboard navigation, submit and cancel. Touches are not processed. Whether a mouse is
// present is the one question asked of the platform instead.
class SimulatedStandaloneInputModule : public SimulatedPointerInputModule {
 public:
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

  // Allow the module where no mouse is present.
  bool allowActivationOnMobileDevice = false;

  void UpdateModule() override;
  [[nodiscard]] bool IsModuleSupported() const override;
  [[nodiscard]] bool ShouldActivateModule() const override;
  void ActivateModule() override;
  void DeactivateModule() override;
  void Process() override;

 protected:
  [[nodiscard]] const char* TypeName() const override { return "SimulatedStandaloneInputModule"; }

 private:
  // A move to the selected object while a navigation input is fresh or held past the repeat gate.
  bool SendMoveEvent();
  // Whether a mouse button went down or up, or the mouse moved or scrolled, in this frame.
  [[nodiscard]] bool MouseChangedThisFrame() const;

  // Real time before which a held navigation input sends no further move.
  float nextAction_ = 0;
  engine::Vector2 lastMousePosition_;
  engine::Vector2 mousePosition_;
};

}  // namespace melodeck
