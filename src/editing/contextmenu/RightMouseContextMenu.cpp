/*
 * Connects the table of menu entries to the editor's commands and to the popup levels that display
 * it. Build turns the rows into a hidden root level, which Show places and Hide merely
 * deactivates, so the same objects serve many openings. A click on a leaf goes through HideThenRun
 * to the commands object, while each level calls back into Validate just before it appears. A
 * language change discards the levels, and the next Show builds them again.
 */
#include "editing/contextmenu/RightMouseContextMenu.h"

#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/contextmenu/RightMouseContextMenuPopup.h"
#include "editing/contextmenu/RightMouseContextMenuPopupItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/Language.h"

namespace melodeck {

// The handler is kept in a member because OnDestroy must remove the same one that was added here.
void RightMouseContextMenu::Awake() {
  languageHandler_ = Callback<void()>::Bind(this, &RightMouseContextMenu::OnLanguageChanged);
  Language::OnLanguageChanged.Add(languageHandler_);
}

void RightMouseContextMenu::OnDestroy() { Language::OnLanguageChanged.Remove(languageHandler_); }

// The returned closure is stored in the popup's entries, so it holds a Ref and does nothing once
// the menu is gone. The menu is closed before the command starts; with no commands object it still
// closes, but nothing runs.
std::function<void()> RightMouseContextMenu::HideThenRun(std::function<void(ContextMenuActions&)> command) {
  engine::Ref<RightMouseContextMenu> self(this);
  return [self, command = std::move(command)] {
    if (!self) return;
    self->Hide();
    ContextMenuActions* actions = self->contextMenuActions ? self->contextMenuActions() : nullptr;
    if (actions != nullptr) command(*actions);
  };
}

std::vector<RightMouseContextMenu::Row> RightMouseContextMenu::BuildRows() {
  using O = ContextMenuOptionType;
  using A = ContextMenuActions;
  // The row keeps the closure from HideThenRun, not this lambda, so the captured `this` is needed
  // only while the table is being built.
  auto leaf = [this](O option, const char* id, void (A::*command)()) {
    return Row(option, Language::Get(id), HideThenRun([command](A& actions) { (actions.*command)(); }));
  };
  auto tuplet = [this](O option, const char* id, TupletType type) {
    return Row(option, Language::Get(id), HideThenRun([type](A& actions) { actions.ReplaceWithTuplet(type); }));
  };
  // The order here is the order on screen. Labels such as "notes" and "measures" occur in several
  // groups, so it is the option, not the text, that tells entries apart in Validate. Groups carry
  // rows in place of a command.
  return {
      leaf(O::Copy, "copy", &A::Copy),
      Row(O::Paste, Language::Get("paste"),
          std::vector<Row>{leaf(O::PasteNotes, "notes", &A::PasteNotes), leaf(O::PasteMeasures, "measures", &A::PasteMeasures),
                           leaf(O::PasteMeasuresAfter, "measures-after", &A::PasteMeasuresAfter)}),
      Row(O::Cut, Language::Get("cut"),
          std::vector<Row>{leaf(O::CutNotes, "notes", &A::CutNotes), leaf(O::CutMeasures, "measures", &A::CutMeasures)}),
      Row(O::Delete, Language::Get("delete"),
          std::vector<Row>{leaf(O::DeleteNotes, "notes", &A::DeleteNotes),
                           leaf(O::DeleteMeasures, "measures", &A::DeleteMeasures)}),
      Row::Separator(),
      leaf(O::SelectAllNotes, "select-all", &A::SelectAllNotes),
      leaf(O::Transpose, "transpose", &A::Transpose),
      Row(O::Tuplets, Language::Get("tuplets"),
          std::vector<Row>{tuplet(O::Duplet, "duplet", TupletType::Duplet), tuplet(O::Triplet, "triplet", TupletType::Triplet),
                           tuplet(O::Quadruplet, "quadruplet", TupletType::Quadruplet),
                           tuplet(O::Quintuplet, "quintuplet", TupletType::Quintuplet),
                           tuplet(O::Sextuplet, "sextuplet", TupletType::Sextuplet),
                           tuplet(O::Septuplet, "septuplet", TupletType::Septuplet),
                           tuplet(O::Octuplet, "octuplet", TupletType::Octuplet),
                           tuplet(O::Nonuplet, "nonuplet", TupletType::Nonuplet)}),
      Row::Separator(),
      leaf(O::AddMeasures, "add-measures", &A::AddMeasures),
      Row(O::RepeatSection, Language::Get("repeat-sections"),
          std::vector<Row>{leaf(O::AddRepeatSection, "add", &A::AddRepeatSection),
                           leaf(O::DeleteRepeatSection, "delete", &A::DeleteRepeatSection),
                           leaf(O::AddRepeatSectionEndings, "add-repeat-endings", &A::AddRepeatSectionEnding),
                           leaf(O::DeleteRepeatSectionEndings, "delete-repeat-endings", &A::DeleteRepeatSectionEnding)}),
      Row(O::MeasureProperties, Language::Get("measure-properties"),
          std::vector<Row>{leaf(O::Clef, "clef", &A::ChangeClef), leaf(O::KeySignature, "key-signature", &A::ChangeKeySignature),
                           leaf(O::TimeSignature, "time-signature", &A::ChangeTimeSignature),
                           leaf(O::Tempo, "tempo", &A::ChangeBpm)}),
  };
}

// Asks for the commands object afresh each time a level is shown. Without one, the level's entries
// are all disabled. Group entries are checked by their own option, and a disabled group does not
// open.
void RightMouseContextMenu::Validate(RightMouseContextMenuPopup& level) {
  ContextMenuActions* actions = contextMenuActions ? contextMenuActions() : nullptr;
  for (const auto& item : level.GetPopupItems()) {
    if (!item) continue;
    item->SetInteractable(actions != nullptr && actions->IsOptionCurrentlyValid(item->OptionType(), true));
  }
}

void RightMouseContextMenu::Build() {
  engine::Ref<RightMouseContextMenu> self(this);
  // The null parent popup marks this level as the root. Sub-levels receive the same callback from
  // OpenSubMenu, so validation reaches every depth.
  contextMenu = RightMouseContextMenuPopup::Create(BuildRows(), *contextMenuParent, *uiCanvas, nullptr,
                                                   [self](RightMouseContextMenuPopup& level) {
                                                     if (self) self->Validate(level);
                                                   });
}

void RightMouseContextMenu::Show(engine::Vector3 worldPosition) {
  // Build dereferences both, so nothing is shown until they are set.
  if (!contextMenuParent || !uiCanvas) return;
  if (!contextMenu) Build();
  contextMenu->Show(worldPosition);
}

void RightMouseContextMenu::Hide() {
  if (contextMenu) contextMenu->Hide();
}

bool RightMouseContextMenu::IsContextMenuOpen() const { return contextMenu && contextMenu->IsShown(); }

void RightMouseContextMenu::OnLanguageChanged() {
  if (!contextMenu) return;
  // Labels are fixed when the rows are built, so the levels have to go. Sub-levels are siblings of
  // the root under the same parent, not its children, and would survive if only the root were
  // destroyed.
  contextMenu->DestroySubMenu();
  engine::Object::Destroy(&contextMenu->gameObject());
  contextMenu = nullptr;
}

}  // namespace melodeck
