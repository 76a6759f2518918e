/*
 * Puts each UI control on a game object of its own, copies the object with GameObject::Instantiate
 * and checks by run-time type that the copy holds that very control. A table pairs each name with
 * a function that adds the control, and one loop runs create, add, copy, compare and destroy for
 * every row. A second test copies a toggle twice and checks that it is still on. A new control is
 * covered by adding a row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/log/LogType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIQuad.h"
#include "framework/text/LocalizedComplexText.h"
#include "framework/text/LocalizedOnOffTooltip.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/AwesomeToggleGroup.h"
#include "framework/ui/BackgroundColorSetter.h"
#include "framework/ui/ButtonAddons.h"
#include "framework/ui/ButtonTextLink.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/DotsController.h"
#include "framework/ui/EventTriggerForUpAndDown.h"
#include "framework/ui/LensPreview.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/ScrollRectSliderExtension.h"
#include "framework/ui/ScrollRect_WithHorizontalSnapping.h"
#include "framework/ui/TextSpinner.h"
#include "framework/ui/UISimpleQuad.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// One row of the table. The name serves as object name, trace label and failure text, so it has to
// tell the rows apart.
struct ControlCase {
  std::string name;
  // Hands the new control back through its base pointer, so rows of unrelated types fit in one
  // vector; typeid recovers the real type later.
  std::function<Component*(GameObject&)> add;
};

// A control of type T, after the components it needs on its object.
template <class T, class... Needs>
ControlCase Control(const char* name) {
  // The fold over the comma operator adds the needed components from left to right, then T. The
  // LocalizedText row thus adds a Text first and the LocalizedText second; with no needs the fold
  // does nothing.
  return {name, [](GameObject& object) -> Component* {
            (object.AddComponent<Needs>(), ...);
            return object.AddComponent<T>();
          }};
}

// Copying an object copies each of its components as its own type, never as a base.
TEST(InstantiateControlsTest, EveryControlIsCopiedAsItsOwnType) {
  const std::vector<ControlCase> cases{
      Control<Button>("Button"), Control<Toggle>("Toggle"), Control<ToggleGroup>("ToggleGroup"),
      Control<Slider>("Slider"), Control<Scrollbar>("Scrollbar"), Control<ScrollRect>("ScrollRect"),
      Control<InputField>("InputField"), Control<Dropdown>("Dropdown"), Control<Selectable>("Selectable"),
      Control<Image>("Image"), Control<RawImage>("RawImage"), Control<Text>("Text"), Control<UIQuad>("UIQuad"),
      Control<EventTrigger>("EventTrigger"), Control<Canvas>("Canvas"), Control<CanvasGroup>("CanvasGroup"),
      Control<CanvasScaler>("CanvasScaler"), Control<GraphicRaycaster>("GraphicRaycaster"),
      Control<LayoutElement>("LayoutElement"), Control<ContentSizeFitter>("ContentSizeFitter"),
      Control<HorizontalLayoutGroup>("HorizontalLayoutGroup"), Control<VerticalLayoutGroup>("VerticalLayoutGroup"),
      Control<GridLayoutGroup>("GridLayoutGroup"), Control<RectMask2D>("RectMask2D"),
      Control<melodeck::AwesomeToggle>("AwesomeToggle"), Control<melodeck::AwesomeToggleGroup>("AwesomeToggleGroup"),
      Control<melodeck::BackgroundColorSetter>("BackgroundColorSetter"),
      Control<melodeck::ButtonAddons>("ButtonAddons"), Control<melodeck::ButtonTextLink>("ButtonTextLink"),
      Control<melodeck::CustomScrollRect>("CustomScrollRect"), Control<melodeck::DotsController>("DotsController"),
      Control<melodeck::EventTriggerForUpAndDown>("EventTriggerForUpAndDown"),
      Control<melodeck::LensPreview>("LensPreview"), Control<melodeck::NumberSpinner>("NumberSpinner"),
      Control<melodeck::ScrollRectSliderExtension>("ScrollRectSliderExtension"),
      Control<melodeck::ScrollRect_WithHorizontalSnapping>("ScrollRect_WithHorizontalSnapping"),
      Control<melodeck::TextSpinner>("TextSpinner"), Control<melodeck::UISimpleQuad>("UISimpleQuad"),
      Control<melodeck::LocalizedText, Text>("LocalizedText"),
      Control<melodeck::LocalizedComplexText, Text>("LocalizedComplexText"),
      Control<melodeck::LocalizedOnOffTooltip>("LocalizedOnOffTooltip"),
  };
  testing_support::EngineFixture fx;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made afresh for each row, so the error count below belongs to this control alone and covers
    // both adding and copying it.
    testing_support::LogCapture logs;
    auto* original = GameObject::CreateWith<RectTransform>(c.name);
    const Component* component = c.add(*original);
    GameObject* copy = GameObject::Instantiate(*original);
    std::vector<std::string> copiedTypes;
    bool found = false;
    // Asking for the base type lists the copy's other components too, such as its RectTransform,
    // so the control has to be picked out by type.
    for (const Component* copied : copy->GetComponents<Component>()) {
      copiedTypes.push_back(typeid(*copied).name());
      // typeid on a dereferenced pointer gives the dynamic type and compares it exactly. A copy
      // made as a base class of the control would fail here, though a dynamic_cast to that base
      // would succeed.
      found = found || typeid(*copied) == typeid(*component);
    }
    // EXPECT rather than ASSERT, so that after a failure the loop still destroys both objects and
    // goes on to the remaining rows.
    EXPECT_TRUE(found) << "the copy holds no " << c.name;
    EXPECT_EQ(logs.Count(LogType::Error), 0);
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(original);
  }
}

TEST(InstantiateControlsTest, ACopiedToggleKeepsItsStateAndACopyOfACopyToo) {
  testing_support::EngineFixture fx;
  auto* original = GameObject::CreateWith<RectTransform>("toggle");
  original->AddComponent<melodeck::AwesomeToggle>()->SetIsOnWithoutCallback(true);
  // The first copy is the source of the second, so state that reaches a copy but cannot be copied
  // on from there is caught.
  GameObject* copy = GameObject::Instantiate(*GameObject::Instantiate(*original));
  auto* toggle = copy->GetComponent<melodeck::AwesomeToggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
