#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/sidemenu/SideMenuEntryType.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

// Builds and relabels the rows of a side menu from a list of entry types; shared by the editor's
// side menu and the projects screen's.
class SideMenuMethods {
 public:
  static constexpr const char* EntryTemplatePath = "Side Menu/Side Menu Entry";
  static constexpr const char* SeparatorTemplatePath = "Side Menu/Side Menu Entry Separator";
  static constexpr const char* SeparatorLineTemplatePath = "Side Menu/Side Menu Entry Separator Line";
  static constexpr float alphaForDisabledOptions = 0.65f;

  using IconDictionary = std::map<std::string, std::shared_ptr<engine::Sprite>>;

  static void RegisterTemplates();

  // Replaces every row under menuParent: a separator row for Separator, a line between two
  // adjacent entry rows, and an entry row whose button calls onEntryClick with its type.
  static void CreateMenuEntries(const std::vector<SideMenuEntryType>& entries, const IconDictionary& iconDict, engine::Transform& menuParent,
                                const std::function<void(SideMenuEntryType)>& onEntryClick);
  // Writes the labels again, in the current language.
  static void LocalizeEntries(const std::vector<SideMenuEntryType>& entries, engine::Transform& menuParent);
  // The Save row's label, or null when the list has no Save.
  [[nodiscard]] static engine::Text* GetSaveLabel(const std::vector<SideMenuEntryType>& entries, engine::Transform& menuParent);

  // The row's label and icon key; both throw std::invalid_argument for Separator and values
  // outside the enumeration.
  [[nodiscard]] static std::string GetLocalizedName(SideMenuEntryType type);
  [[nodiscard]] static std::string GetIconKey(SideMenuEntryType type);
  // The text id of the row's label (the help topic of the row).
  [[nodiscard]] static std::string GetTextId(SideMenuEntryType type);
  static void setButtonColorBlockAlpha(engine::Button& button, float alpha);

 private:
  static engine::GameObject* BuildEntry(engine::Transform* parent);
  static engine::GameObject* BuildSeparator(engine::Transform* parent);
  static engine::GameObject* BuildSeparatorLine(engine::Transform* parent);
  [[nodiscard]] static std::vector<engine::Text*> Labels(engine::Transform& menuParent);
};

}  // namespace melodeck
