/*
 * Builds the templates for the dialogs' number and text spinners and places new instances among a
 * dialog's children. Register ties each builder to its path, and the Create methods instantiate by
 * that path, so Register has to run first. Both builders start from SpinnerRoot and add controls
 * from left to right, handing each one to the spinner component that will drive it.
 */
#include "editing/dialogs/SpinnerWidgets.h"

#include <string>

#include "editing/dialogs/DialogKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/TextSpinner.h"

namespace melodeck {

using L = DialogLook;

namespace {

// A row of 44-unit controls that takes the width it is given.
engine::RectTransform& SpinnerRoot(engine::Transform* parent, const std::string& name) {
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto& root = dynamic_cast<engine::RectTransform&>(object->transform());
  auto* layout = object->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 8;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  // The layout sets the children's sizes but does not force them to expand, so the buttons keep
  // their width and spare room goes to a child that asks for it.
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  DialogKit::SetSize(*object, -1, 44, 1);
  return root;
}

engine::GameObject* BuildNumberSpinner(engine::Transform* parent) {
  auto& root = SpinnerRoot(parent, "Number Spinner");
  auto* spinner = root.gameObject().AddComponent<NumberSpinner>();
  // The order of creation is the order on screen: both left-hand buttons come before the field and
  // both right-hand ones after it.
  spinner->leftButton = &DialogKit::AddIconButton(root, "Left", DialogKit::IconChevronLeft, 44)->gameObject();
  spinner->minusButton = &DialogKit::AddIconButton(root, "Minus", DialogKit::IconRemove, 44)->gameObject();
  engine::InputField* field = DialogKit::AddInputField(root, "Number", "");
  // Standard, so that read-only texts of spinners with their own number texts show whole; the
  // spinner parses what is typed.
  field->contentType = engine::InputField::ContentType::Standard;
  // Only the alignment is changed here; the field's other text settings stay as AddInputField left
  // them.
  if (auto* text = field->textComponent.get()) {
    text->Configure([](engine::TextSettings& s) { s.horizontal = engine::HorizontalAlignment::Center; });
  }
  spinner->numberInputText = field;
  spinner->plusButton = &DialogKit::AddIconButton(root, "Plus", DialogKit::IconAdd, 44)->gameObject();
  spinner->rightButton = &DialogKit::AddIconButton(root, "Right", DialogKit::IconChevronRight, 44)->gameObject();
  // The arrows start hidden, so a new spinner shows minus and plus until it is set up to use
  // arrows.
  spinner->leftButton->SetActive(false);
  spinner->rightButton->SetActive(false);
  return &root.gameObject();
}

engine::GameObject* BuildTextSpinner(engine::Transform* parent) {
  auto& root = SpinnerRoot(parent, "Text Spinner");
  auto* spinner = root.gameObject().AddComponent<TextSpinner>();
  // The text spinner has a single pair of buttons, so the chevrons take the minus and plus roles
  // directly.
  spinner->minusButton = &DialogKit::AddIconButton(root, "Minus", DialogKit::IconChevronLeft, 44)->gameObject();
  auto& well = L::NewRect("Value", root);
  DialogKit::AddWell(well.gameObject());
  // The well is the stretching part of the row and takes the width the two buttons leave.
  DialogKit::SetSize(well.gameObject(), -1, 44, 1);
  engine::Text* text = DialogKit::AddText(well, "Text", L::BodySize, L::TextColor, engine::FontStyle::Regular, engine::HorizontalAlignment::Center);
  // Sixteen units narrower than the well, so the text keeps clear of its edges; with wrapping off,
  // a long name stays on one line.
  L::Stretch(text->rectTransform()).set_sizeDelta({-16, 0});
  text->Configure([](engine::TextSettings& s) { s.wrapping = engine::TextWrapping::NoWrap; });
  spinner->spinnerText = text;
  spinner->plusButton = &DialogKit::AddIconButton(root, "Plus", DialogKit::IconChevronRight, 44)->gameObject();
  return &root.gameObject();
}

}  // namespace

void SpinnerWidgets::Register() {
  engine::Templates::Register(NumberSpinnerPath, BuildNumberSpinner);
  engine::Templates::Register(TextSpinnerPath, BuildTextSpinner);
}

NumberSpinner* SpinnerWidgets::CreateNumberSpinner(engine::Transform& parent, int childIndex) {
  engine::GameObject* object = engine::Templates::Instantiate(NumberSpinnerPath, &parent);
  // The index places the spinner among children the parent already has; 0, for example, makes it
  // the first.
  object->transform().SetSiblingIndex(childIndex);
  return object->GetComponent<NumberSpinner>();
}

TextSpinner* SpinnerWidgets::CreateTextSpinner(engine::Transform& parent, int childIndex) {
  engine::GameObject* object = engine::Templates::Instantiate(TextSpinnerPath, &parent);
  object->transform().SetSiblingIndex(childIndex);
  return object->GetComponent<TextSpinner>();
}

}  // namespace melodeck
