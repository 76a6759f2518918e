/*
 * Assembles help mode on a canvas and returns pointers to its main parts. The root object carries
 * the input context, Escape key, blocker logic and hit handler, while a child image does the
 * covering, so the logic's object stays active when the image is hidden. Control starts at the
 * toggle: its value change repaints the chip and switches the blocker, and the Escape key works by
 * changing that same toggle.
 */
#include "editor/helpmode/HelpModeLayer.h"

#include "editing/dialogs/DialogKit.h"
#include "editor/helpmode/HelpModeBlocker.h"
#include "editor/helpmode/HelpModeExitKey.h"
#include "editor/helpmode/HelpModeHitHandler_HelpDialog.h"
#include "editor/helpmode/HelpModeOnOffTranslationPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextComponent.h"
#include "framework/ui/AwesomeToggle.h"
#include "functional/CustomGraphicRaycaster.h"

namespace melodeck {

using L = DialogLook;

namespace {

constexpr const char* kHelpIcon = "\xee\xa2\x87";  // help_outline

AwesomeToggle* BuildToggle(engine::Transform& parent) {
  auto& rect = L::NewRect("Help Mode Toggle", parent);
  DialogKit::SetSize(rect.gameObject(), 40, 40);
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(L::ButtonRadius, engine::Color::white(), engine::Color::white()));
  image->type = engine::Image::Type::Sliced;
  auto* toggle = rect.gameObject().AddComponent<AwesomeToggle>();
  toggle->targetGraphic = image;
  // The built-in transition is off because the listener below sets the colours itself.
  toggle->transition = engine::Selectable::Transition::None;
  engine::Text* glyph = DialogKit::AddText(rect, DialogKit::IconObjectName, 24, L::Primary, engine::FontStyle::Regular,
                                           engine::HorizontalAlignment::Center);
  glyph->set_text(kHelpIcon);
  glyph->set_alignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  L::Stretch(glyph->rectTransform()).set_anchoredPosition({0, -3});
  // On: a filled chip with a white glyph; off: a plain glyph.
  engine::Ref<engine::Image> background(image);
  engine::Ref<engine::Text> icon(glyph);
  auto show = [background, icon](bool on) {
    if (background) background->set_color(on ? L::Primary : engine::Color::clear());
    if (icon) icon->set_color(on ? engine::Color::white() : L::Primary);
  };
  // No value change has fired yet, so the off look is painted by hand before the listener takes
  // over.
  show(false);
  toggle->onValueChanged.AddListener(show);
  // The toggle's topic follows its state, so its help text can differ between entering and leaving
  // the mode.
  auto* topic = rect.gameObject().AddComponent<HelpModeOnOffTranslationPath>();
  topic->OnTranslationPath = "help-mode-exit";
  topic->OffTranslationPath = "help-mode";
  return toggle;
}

}  // namespace

// Both parents must exist already; raycaster is passed on to the blocker as it is.
HelpModeLayer::Parts HelpModeLayer::Build(engine::RectTransform& canvasRoot, CustomGraphicRaycaster* raycaster, engine::Transform& toggleParent) {
  // Components wake once everything is wired.
  engine::ConstructionScope scope;
  Parts parts;
  parts.toggle = BuildToggle(toggleParent);

  auto& root = L::Stretch(L::NewRect(ObjectName, canvasRoot));
  // Keeps a layout group on the canvas root from placing or resizing the full-size overlay.
  root.gameObject().AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  auto* context = root.gameObject().AddComponent<InputContextComponent>();
  context->priority = InputContextPriority::Level9;
  context->isExclusive = true;
  auto* exitKey = root.gameObject().AddComponent<HelpModeExitKey>();
  exitKey->helpModeToggle = parts.toggle;
  // The exit key belongs to this context's mappers, so its Escape binding goes with the context
  // that the blocker is given.
  context->inputMappers.emplace_back(exitKey);

  auto& blocker = L::Stretch(L::NewRect("Help Mode Blocker", root));
  auto* image = blocker.gameObject().AddComponent<engine::Image>();
  image->set_color(L::Primary.WithAlpha(0.06f));
  // Hidden from the start to match the toggle's initial off state; otherwise the tint would cover
  // the editor before help mode is used.
  blocker.gameObject().SetActive(false);

  parts.blocker = root.gameObject().AddComponent<HelpModeBlocker>();
  parts.blocker->mainBlocker = image;
  parts.blocker->inputContext = context;
  parts.blocker->customGraphicRaycaster = raycaster;
  // The toggle keeps switching the mode; its tap opens no help.
  parts.blocker->allowThroughBlocker.push_back({engine::Ref<engine::GameObject>(&parts.toggle->gameObject()),
                                                HelpModeEventType::PointerClick, false});
  parts.handler = root.gameObject().AddComponent<HelpModeHitHandler_HelpDialog>();
  // Set here, so the handler's Awake has no need to search its own object for the blocker.
  parts.handler->helpModeBlocker = parts.blocker;

  engine::Ref<HelpModeBlocker> blockerRef(parts.blocker);
  // The listener holds a Ref and not the raw pointer, because the toggle lives under another
  // parent and may outlast the blocker.
  parts.toggle->onValueChanged.AddListener([blockerRef](bool on) {
    if (blockerRef) blockerRef->ToggleSetActive(on);
  });
  return parts;
}

}  // namespace melodeck
