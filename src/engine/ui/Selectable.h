#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/SpriteState.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

// Base of the interactive controls: interactable or not (also through canvas groups), a state
// (normal, highlighted, pressed, selected, disabled) shown by tinting or swapping the sprite of
// its target graphic, selection by press, and keyboard navigation to neighbours.
class Selectable : public Component,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  Selectable();
  ~Selectable() override;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Selectable(*this)); }

  Navigation navigation;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;

  [[nodiscard]] bool interactable() const { return interactable_; }
  void set_interactable(bool value);
  // Interactable, and no canvas group above forbids it.
  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] SelectionState currentSelectionState() const;
  [[nodiscard]] Image* image() const;

  [[nodiscard]] Selectable* FindSelectable(Vector3 direction) const;
  [[nodiscard]] virtual Selectable* FindSelectableOnLeft() const;
  [[nodiscard]] virtual Selectable* FindSelectableOnRight() const;
  [[nodiscard]] virtual Selectable* FindSelectableOnUp() const;
  [[nodiscard]] virtual Selectable* FindSelectableOnDown() const;
  // Makes this the event system's selected object.
  virtual void Select();

  // The enabled selectables, in the order they were enabled.
  [[nodiscard]] static std::vector<Selectable*> allSelectables();

  void OnMove(AxisEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  Selectable(const Selectable& other);
  void OnCloned(const CloneMap& map) override;
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();
  [[nodiscard]] bool IsPressed() const { return isPointerDown_ && IsInteractable(); }
  [[nodiscard]] bool IsHighlighted() const { return isPointerInside_ && IsInteractable(); }

  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  void Navigate(AxisEventData& eventData, Selectable* target);
  bool interactable_ = true;
  SelectionState shown_ = SelectionState::Normal;
  bool shownValid_ = false;
};

}  // namespace engine
