#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;
class Text;
class Toggle;

// A button that shows the chosen option and opens a list of all options, copied from an
// inactive template (which holds a Toggle item with the item text and image). The open list and
// a screen-wide blocker behind it sort above everything; choosing an item or clicking the
// blocker closes it.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Dropdown(*this)); }

  Ref<RectTransform> templateRect;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  std::vector<OptionData> options;
  // Seconds the list takes to fade in.
  float alphaFadeSpeed = 0.15f;
  UIEvent<int> onValueChanged;

  [[nodiscard]] int value() const { return value_; }
  void set_value(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option's text and image in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  [[nodiscard]] bool IsExpanded() const { return list_.alive(); }
  // The items of the open list, in option order.
  [[nodiscard]] std::vector<Toggle*> items() const;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(int v, bool sendCallback);
  void OnSelectItem(int index);

  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  std::vector<Ref<Toggle>> items_;
};

}  // namespace engine
