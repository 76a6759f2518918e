/*
 * Connects the command buttons and the two panel buttons to pointer events, and turns those events
 * into open panels or commands. A press first closes the panel in the way, a drag upwards opens
 * one, and a click runs the command, so the handlers rely on down coming before click. Command
 * panels open and close through OpenSubOptions and HideAnyOpenSubOptions, which keep
 * expandedContextMenuItem true to the screen. The playback and display panels are passed on to
 * their toggles instead.
 */
#include "editing/contextmenu/ContextMenuActions.h"
#include "editor/SheetActions.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventTrigger.h"
#include "framework/UnknownEnumValueException.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/ButtonAddons.h"
#include "functional/EventTriggerExtensions.h"

namespace melodeck {

using engine::EventTriggerType;
using engine::PointerEventData;

namespace {

// Reuses a trigger already on the object, so the listeners for its different events sit on one
// component.
engine::EventTrigger& TriggerOf(engine::GameObject& object) {
  auto* trigger = object.GetComponent<engine::EventTrigger>();
  return trigger != nullptr ? *trigger : *object.AddComponent<engine::EventTrigger>();
}

// The close button's tooltip and the picture on its first child.
void ShowCloseButtonAs(BaseExpandableOptionsButton& button, const char* tooltipId, const std::shared_ptr<engine::Sprite>& sprite) {
  engine::RectTransform* close = button.SubOptionsCloseButton.get();
  if (close == nullptr) return;
  if (auto* addons = close->gameObject().GetComponent<ButtonAddons>()) addons->SetTranslationID(tooltipId);
  // The tooltip has been changed by now; only the picture is skipped when there is no child or no
  // sprite.
  if (close->childCount() == 0 || !sprite) return;
  if (auto* image = close->GetChild(0).gameObject().GetComponent<engine::Image>()) image->set_sprite(sprite);
}

}  // namespace

// Runs once, from Setup: it appends to the lists without clearing them and adds listeners without
// removing any.
void ToolbarsMenuController::CreateContextMenuCallbacks() {
  // The validity of every command is asked each frame; a button whose option names no command
  // is refused here, once, instead of failing every frame.
  std::unique_ptr<ContextMenuActions> check;
  // Without selections or a sheet there is nothing to ask, and every button is accepted untested.
  if (selections && scoreObject) check = std::make_unique<ContextMenuActions>(*selections, *scoreObject);
  auto collect = [&check](engine::Transform* parent, std::vector<engine::Ref<ToolbarContextMenuButton>>& list) {
    if (parent == nullptr) return;
    for (auto* button : parent->gameObject().GetComponentsInChildren<ToolbarContextMenuButton>(true)) {
      try {
        // The answer is thrown away; what matters is whether the question throws.
        if (check) (void)check->IsOptionCurrentlyValid(button->OptionType, false);
      } catch (const UnknownEnumValueException& e) {
        engine::Debug::LogError("The toolbar button '" + button->gameObject().name() + "' has no command: " + e.what());
        // A refused button is hidden and kept out of the list, so it gets no callbacks and
        // MirrorControls does not ask about it.
        button->gameObject().SetActive(false);
        continue;
      }
      list.emplace_back(button);
    }
  };
  collect(contextMenuLibrary.get(), mainContextMenuButtons);
  collect(secondaryOptionsParent.get(), secondaryContextMenuButtons);
  for (const auto& button : mainContextMenuButtons) {
    button->Init();
    AddButtonCallbacks(*button, false);
  }
  for (const auto& button : secondaryContextMenuButtons) {
    button->Init();
    AddButtonCallbacks(*button, true);
  }
  // Registered as not secondary, so pressing either of them closes an open command panel.
  for (ExpandableMenuButton* button : {playingLibraryButton.get(), visualizationLibraryButton.get()}) {
    if (button == nullptr) continue;
    button->Init();
    AddButtonCallbacks(*button, false);
  }
  if (libraryBackground) {
    EventTriggerExtensions::AddListenerForLeftButton(TriggerOf(*libraryBackground), EventTriggerType::PointerDown,
                                                     [this](PointerEventData&) { HideAnyOpenSubOptions(); });
  }
}

void ToolbarsMenuController::AddButtonCallbacks(BaseExpandableOptionsButton& button, bool isSecondary) {
  // Held by Ref because a listener may fire after the button is gone; each one tests it first.
  engine::Ref<BaseExpandableOptionsButton> target(&button);
  if (engine::RectTransform* close = button.SubOptionsCloseButton.get()) {
    engine::EventTrigger& trigger = TriggerOf(close->gameObject());
    EventTriggerExtensions::AddListenerForLeftButton(trigger, EventTriggerType::PointerDown, [this, target](PointerEventData& e) {
      if (target) OnSubOptionsCloseButtonDown(*target, e);
    });
    EventTriggerExtensions::AddListenerForLeftButton(trigger, EventTriggerType::PointerUp, [this, target](PointerEventData&) {
      if (target) OnSubOptionsCloseButtonUp(*target);
    });
    EventTriggerExtensions::AddListenerForLeftButton(trigger, EventTriggerType::Drag, [this, target](PointerEventData& e) {
      if (target) OnSubOptionsCloseButtonDrag(*target, e);
    });
  }
  engine::EventTrigger& trigger = TriggerOf(button.gameObject());
  EventTriggerExtensions::AddListenerForLeftButton(trigger, EventTriggerType::PointerClick, [this, target](PointerEventData&) {
    if (target) OnButtonClick(*target);
  });
  EventTriggerExtensions::AddListenerForLeftButton(trigger, EventTriggerType::PointerDown, [this, target, isSecondary](PointerEventData& e) {
    if (target) OnButtonDown(*target, isSecondary, e);
  });
  // A button without a panel has nothing to drag open.
  if (button.SubOptions) {
    EventTriggerExtensions::AddListenerForLeftButton(trigger, EventTriggerType::Drag, [this, target](PointerEventData& e) {
      if (target) OnButtonDrag(*target, e);
    });
  }
}

void ToolbarsMenuController::OnSubOptionsCloseButtonDown(BaseExpandableOptionsButton& button, const PointerEventData& eventData) {
  // Another button's panel closes on the press already; the release then opens this one.
  if (expandedContextMenuItem && expandedContextMenuItem.get() != &button) HideAnyOpenSubOptions();
  startYForSubOptionDrag = eventData.position.y;
}

void ToolbarsMenuController::OnSubOptionsCloseButtonUp(BaseExpandableOptionsButton& button) {
  if (!subOptionsWereDragged) {
    // Read before hiding, which clears expandedContextMenuItem. If this button's panel was open it
    // stays closed; if none was open, or another button's was, this one opens.
    const bool wasThisButtons = expandedContextMenuItem.get() == &button;
    HideAnyOpenSubOptions();
    if (!wasThisButtons) OpenSubOptions(button);
  }
  // Cleared on each release, so the next press starts with no drag recorded.
  subOptionsWereDragged = false;
}

void ToolbarsMenuController::OnSubOptionsCloseButtonDrag(BaseExpandableOptionsButton& button, const PointerEventData& eventData) {
  // Once a press has opened or closed the panel, further movement is ignored; otherwise moving
  // back and forth would keep switching it.
  if (subOptionsWereDragged) return;
  if (button.IsShowingSubOptions()) {
    if (eventData.position.y < startYForSubOptionDrag - distanceToTriggerDrag) {
      HideAnyOpenSubOptions();
      subOptionsWereDragged = true;
    }
  } else if (eventData.position.y > startYForSubOptionDrag + distanceToTriggerDrag) {
    OpenSubOptions(button);
    subOptionsWereDragged = true;
  }
}

void ToolbarsMenuController::OnButtonClick(BaseExpandableOptionsButton& button) {
  // The click comes from the event trigger rather than from the Button, so the disabled state has
  // to be checked here.
  if (button.Button && !button.Button->interactable()) return;
  // The playback and display buttons fail this cast, so a plain click on them does nothing here.
  auto* command = dynamic_cast<ToolbarContextMenuButton*>(&button);
  if (command != nullptr && !command->IsShowingSubOptions()) CallContextMenuOption(*command);
}

void ToolbarsMenuController::OnButtonDown(BaseExpandableOptionsButton& button, bool isSecondary, const PointerEventData& eventData) {
  // Forgotten at every press, so only the press belonging to the coming click counts.
  buttonOfLastDownPressThatClosedSubOptions.reset();
  if (expandedContextMenuItem && !isSecondary) {
    // Remembered before hiding, which clears the member it is copied from.
    buttonOfLastDownPressThatClosedSubOptions = expandedContextMenuItem;
    HideAnyOpenSubOptions();
  }
  if (button.SubOptions) startYForSubOptionDrag = eventData.position.y;
}

void ToolbarsMenuController::OnButtonDrag(BaseExpandableOptionsButton& button, const PointerEventData& eventData) {
  // Only opens. Once the panel shows, later drag events of the same press fall through.
  if (!button.IsShowingSubOptions() && eventData.position.y > startYForSubOptionDrag + distanceToTriggerDrag) OpenSubOptions(button);
}

void ToolbarsMenuController::OpenSubOptions(BaseExpandableOptionsButton& button) {
  // The open panel has to be hidden first; a second one is refused, not swapped in.
  if (expandedContextMenuItem) return;
  if (auto* panel = dynamic_cast<ExpandableMenuButton*>(&button)) {
    AwesomeToggle* toggle = panel->OptionType == ExpandableMenuType::Playing ? playingLibraryToggle.get() : visualizationLibraryToggle.get();
    // Flipping the toggle leaves the showing to that toggle's handler. The button is not recorded
    // as expanded, so HideAnyOpenSubOptions does not touch these panels.
    if (toggle != nullptr) toggle->set_isOn(!toggle->isOn());
    return;
  }
  button.ShowSubOptions();
  expandedContextMenuItem = &button;
  ShowCloseButtonAs(button, "close", subOptionsCloseMenuSprite);
}

void ToolbarsMenuController::HideAnyOpenSubOptions() {
  BaseExpandableOptionsButton* open = expandedContextMenuItem.get();
  if (open == nullptr) return;
  open->HideSubOptions();
  ShowCloseButtonAs(*open, "open", subOptionsOpenMenuSprite);
  expandedContextMenuItem.reset();
}

// The first click finds nothing open and opens the panel. On the second, OnButtonDown has already
// closed it and remembered this button, so the click leaves it closed; without that memory the
// panel would reopen at once.
void ToolbarsMenuController::ToggleMeasureProperties(ToolbarContextMenuButton& button) {
  if (expandedContextMenuItem) {
    HideAnyOpenSubOptions();
    return;
  }
  if (buttonOfLastDownPressThatClosedSubOptions.get() != &button) OpenSubOptions(button);
}

void ToolbarsMenuController::CallContextMenuOption(ToolbarContextMenuButton& button) {
  if (!sheetActions) return;
  // Whatever is in progress ends before the command runs, and ends even if there are no actions to
  // call.
  sheetActions->StopOngoingActions();
  ContextMenuActions* actions = sheetActions->contextMenuActions.get();
  if (actions == nullptr) return;
  using O = ContextMenuOptionType;
  // MeasureProperties is the one option handled by the toolbar itself, since it opens a panel; an
  // option without a case does nothing.
  switch (button.OptionType) {
    case O::Copy: actions->Copy(); break;
    case O::PasteNotes: actions->PasteNotes(); break;
    case O::PasteMeasures: actions->PasteMeasures(); break;
    case O::PasteMeasuresAfter: actions->PasteMeasuresAfter(); break;
    case O::CutNotes: actions->CutNotes(); break;
    case O::CutMeasures: actions->CutMeasures(); break;
    case O::DeleteNotes: actions->DeleteNotes(); break;
    case O::DeleteMeasures: actions->DeleteMeasures(); break;
    case O::SelectAllNotes: actions->SelectAllNotes(); break;
    case O::AddRepeatSection: actions->AddRepeatSection(); break;
    case O::AddRepeatSectionEndings: actions->AddRepeatSectionEnding(); break;
    case O::DeleteRepeatSection: actions->DeleteRepeatSection(); break;
    case O::AddMeasures: actions->AddMeasures(); break;
    case O::Transpose: actions->Transpose(); break;
    case O::MeasureProperties: ToggleMeasureProperties(button); break;
    case O::TimeSignature: actions->ChangeTimeSignature(); break;
    case O::Tempo: actions->ChangeBpm(); break;
    case O::Clef: actions->ChangeClef(); break;
    case O::KeySignature: actions->ChangeKeySignature(); break;
    case O::Tuplets: actions->Tuplet(); break;
    case O::DeleteRepeatSectionEndings: actions->DeleteRepeatSectionEnding(); break;
    default: break;
  }
}

}  // namespace melodeck
