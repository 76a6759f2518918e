/*
 * Turns a list of entry types into the rows of a side menu and later finds those rows again to
 * change their text. One table supplies the text id, ellipsis and icon key of each command.
 * RegisterTemplates ties the three Build methods to the paths by which CreateMenuEntries
 * instantiates rows, gaps and lines. No link from a type to its label is stored: LocalizeEntries
 * and GetSaveLabel pair labels with entries by position, so they need the same list in the same
 * order as the rows were created from.
 */
#include "editor/sidemenu/SideMenuMethods.h"

#include <stdexcept>

#include "editing/dialogs/DialogKit.h"
#include "editor/sidemenu/SideMenuEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/LanguageZone.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;

namespace {

constexpr float kRowHeight = 48;
constexpr float kIconSize = 24;

// Returns the exception for the caller to throw. EnumName also accepts values outside the
// enumeration, so the message can be built for those too.
std::invalid_argument WrongType(SideMenuEntryType type) {
  return std::invalid_argument("Wrong SideMenuEntryType with value " + EnumName(type));
}

struct EntryInfo {
  const char* textId;
  bool ellipsis;
  const char* iconKey;
};

// The switch has no default: Separator and values outside the enumeration both reach the throw at
// the end. Callers therefore have to filter out separators first. Types may share an icon key, as
// Exit and ExitApplication do.
EntryInfo InfoOf(SideMenuEntryType type) {
  using T = SideMenuEntryType;
  switch (type) {
    case T::New: return {Language::CurrentZone() == LanguageZone::zh_cn ? "new-score" : "new", false, "New"};
    case T::NewTestScore: return {"new-test-score", false, "New"};
    case T::ConfigureSheet: return {"configure-sheet", true, "Paste"};
    case T::Settings: return {"options", false, "Option"};
    case T::Save: return {"save", false, "Save"};
    case T::SaveCopy: return {"save-copy", true, "SaveAs"};
    case T::Load: return {"load", true, "Load"};
    case T::Import: return {"import-score", true, "Import"};
    case T::Export: return {"export-score", true, "Export"};
    case T::Help: return {"help", false, "Help"};
    case T::Credits: return {"credits", false, "Credits"};
    case T::BackToProjects: return {"back-to-projects", false, "Back"};
    case T::Exit: return {"exit", false, "Exit"};
    case T::ExitApplication: return {"exit-application", false, "Exit"};
    case T::Donate: return {"donate", false, "Donate"};
    case T::Separator: break;
  }
  throw WrongType(type);
}

}  // namespace

// The value is used as an index, so the names must stay in the order of the enumeration: Settings
// is 3 and gives kNames[3], while 16, one past Donate, gives "16". A type inserted in the
// enumeration needs its name at the same place here.
std::string EnumName(SideMenuEntryType type) {
  static constexpr const char* kNames[] = {"New",    "NewTestScore", "ConfigureSheet", "Settings", "Save",           "SaveCopy",
                                           "Load",   "Import",       "Export",         "Help",     "Credits",        "BackToProjects",
                                           "Exit",   "ExitApplication", "Separator",   "Donate"};
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(std::size(kNames))) return std::to_string(index);
  return kNames[index];
}

std::string SideMenuMethods::GetLocalizedName(SideMenuEntryType type) {
  const EntryInfo info = InfoOf(type);
  std::string label = Language::Get(info.textId);
  if (info.ellipsis) label += "...";
  return label;
}

std::string SideMenuMethods::GetIconKey(SideMenuEntryType type) { return InfoOf(type).iconKey; }

std::string SideMenuMethods::GetTextId(SideMenuEntryType type) { return InfoOf(type).textId; }

void SideMenuMethods::RegisterTemplates() {
  engine::Templates::Register(EntryTemplatePath, &SideMenuMethods::BuildEntry);
  engine::Templates::Register(SeparatorTemplatePath, &SideMenuMethods::BuildSeparator);
  engine::Templates::Register(SeparatorLineTemplatePath, &SideMenuMethods::BuildSeparatorLine);
}

void SideMenuMethods::CreateMenuEntries(const std::vector<SideMenuEntryType>& entries, const IconDictionary& iconDict,
                                        engine::Transform& menuParent, const std::function<void(SideMenuEntryType)>& onEntryClick) {
  // Going from last to first keeps the remaining indices valid if a child leaves the parent.
  // Detaching then empties the parent at once, so the old rows cannot mix with the new ones in
  // Labels, even if their destruction completes later.
  for (int i = menuParent.childCount() - 1; i >= 0; --i) engine::Object::Destroy(&menuParent.GetChild(i).gameObject());
  menuParent.DetachChildren();
  bool previousWasEntry = false;
  for (SideMenuEntryType type : entries) {
    if (type == SideMenuEntryType::Separator) {
      engine::Templates::Instantiate(SeparatorTemplatePath, &menuParent);
      previousWasEntry = false;
      continue;
    }
    // A thin line goes only between two adjacent rows, never beside a separator. New, Save,
    // Separator, Help gives row, line, row, separator, row.
    if (previousWasEntry) engine::Templates::Instantiate(SeparatorLineTemplatePath, &menuParent);
    engine::GameObject* row = engine::Templates::Instantiate(EntryTemplatePath, &menuParent);
    auto* entry = row->GetComponent<SideMenuEntry>();
    row->set_name(EnumName(type));
    entry->Label->set_text(GetLocalizedName(type));
    const auto icon = iconDict.find(GetIconKey(type));
    if (icon != iconDict.end()) entry->Icon->set_sprite(icon->second);
    // Without an icon the image is switched off; the label keeps its fixed offset, so the texts
    // still line up.
    entry->Icon->set_enabled(icon != iconDict.end());
    // Captured by value, because the listener outlives this call and the loop variable.
    entry->MainButton->onClick.AddListener([onEntryClick, type] { onEntryClick(type); });
    previousWasEntry = true;
  }
}

// Collects the texts in row order. Separators and lines are built from images alone and add
// nothing, so there is one label for each entry that is not a separator.
std::vector<engine::Text*> SideMenuMethods::Labels(engine::Transform& menuParent) {
  std::vector<engine::Text*> labels;
  for (int i = 0; i < menuParent.childCount(); ++i) {
    for (engine::Text* text : menuParent.GetChild(i).gameObject().GetComponentsInChildren<engine::Text>(true)) labels.push_back(text);
  }
  return labels;
}

// Walks labels and entries side by side, skipping separators, which have no label and would make
// GetLocalizedName throw. With New, Separator, Help the second label gets the text of Help. Labels
// beyond the end of the list keep their text.
void SideMenuMethods::LocalizeEntries(const std::vector<SideMenuEntryType>& entries, engine::Transform& menuParent) {
  auto next = entries.begin();
  for (engine::Text* label : Labels(menuParent)) {
    while (next != entries.end() && *next == SideMenuEntryType::Separator) ++next;
    if (next == entries.end()) return;
    label->set_text(GetLocalizedName(*next));
    ++next;
  }
}

// Pairs labels with entries as LocalizeEntries does and returns the label that falls on Save. The
// result is null if the list has no Save or the labels run out before it, and it belongs to a row
// that the next CreateMenuEntries destroys.
engine::Text* SideMenuMethods::GetSaveLabel(const std::vector<SideMenuEntryType>& entries, engine::Transform& menuParent) {
  auto next = entries.begin();
  for (engine::Text* label : Labels(menuParent)) {
    while (next != entries.end() && *next == SideMenuEntryType::Separator) ++next;
    if (next == entries.end()) return nullptr;
    if (*next == SideMenuEntryType::Save) return label;
    ++next;
  }
  return nullptr;
}

void SideMenuMethods::setButtonColorBlockAlpha(engine::Button& button, float alpha) {
  button.colors.normalColor.a = alpha;
  button.colors.highlightedColor.a = alpha;
  button.colors.pressedColor.a = alpha;
}

// The background image covers the whole row and is the button's target. Icon and label are no
// raycast targets, so a click on them counts for the row.
engine::GameObject* SideMenuMethods::BuildEntry(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Side Menu Entry", parent);
  DialogKit::SetSize(*root, -1, kRowHeight, 1);
  auto* entry = root->AddComponent<SideMenuEntry>();
  auto* background = root->AddComponent<engine::Image>();
  background->set_color(engine::Color::white());
  auto* button = root->AddComponent<engine::Button>();
  button->targetGraphic = background;
  button->colors.highlightedColor = engine::Color::FromBytes(0xEE, 0xF2, 0xFE);
  button->colors.pressedColor = engine::Color::FromBytes(0xDD, 0xE6, 0xFD);
  entry->MainButton = button;

  auto& icon = L::NewRect("Icon", root->transform());
  icon.set_anchorMin({0, 0.5f});
  icon.set_anchorMax({0, 0.5f});
  icon.set_pivot({0.5f, 0.5f});
  icon.set_sizeDelta({kIconSize, kIconSize});
  // The pivot is the icon's centre: 16 + 12 = 28, so the icon spans 16 to 40.
  icon.set_anchoredPosition({16 + kIconSize / 2, 0});
  auto* iconImage = icon.gameObject().AddComponent<engine::Image>();
  iconImage->set_color(L::SecondaryText);
  iconImage->set_raycastTarget(false);
  entry->Icon = iconImage;

  engine::Text* label = DialogKit::AddText(root->transform(), "Label", L::BodySize, L::TextColor);
  auto& labelRect = label->rectTransform();
  labelRect.set_anchorMin({0, 0});
  labelRect.set_anchorMax({1, 1});
  labelRect.set_pivot({0, 0.5f});
  // The label starts at 16 + 24 + 16 = 56, which leaves 16 after the icon.
  labelRect.set_offsetMin({16 + kIconSize + 16, 0});
  labelRect.set_offsetMax({-16, 0});
  label->set_alignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
  label->set_raycastTarget(false);
  entry->Label = label;
  return root;
}

engine::GameObject* SideMenuMethods::BuildSeparator(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Side Menu Entry Separator", parent);
  DialogKit::SetSize(*root, -1, 16, 1);
  auto& line = L::NewRect("Line", root->transform());
  // Both anchors at half height centre the 1-high line in the 16-high gap.
  line.set_anchorMin({0, 0.5f});
  line.set_anchorMax({1, 0.5f});
  line.set_sizeDelta({0, 1});
  auto* image = line.gameObject().AddComponent<engine::Image>();
  image->set_color(L::Border);
  image->set_raycastTarget(false);
  return root;
}

engine::GameObject* SideMenuMethods::BuildSeparatorLine(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Side Menu Entry Separator Line", parent);
  DialogKit::SetSize(*root, -1, 1, 1);
  auto& line = L::NewRect("Line", root->transform());
  line.set_anchorMin({0, 0});
  line.set_anchorMax({1, 1});
  // Starts at 56, the left edge of the labels in BuildEntry; the two have to change together.
  line.set_offsetMin({56, 0});
  line.set_offsetMax({0, 0});
  auto* image = line.gameObject().AddComponent<engine::Image>();
  image->set_color(engine::Color::FromBytes(0xF0, 0xF1, 0xF4));
  image->set_raycastTarget(false);
  return root;
}

}  // namespace melodeck
