/*
 * Builds the language dialog's template in code and fills each new dialog with one row per enabled
 * language. Create registers the template on first use, makes the dialog and calls Fill, which
 * clones the hidden row and separator. A click on a row sets the language in the active settings
 * and then confirms the dialog.
 */
#include "app/startup/LanguageDialog.h"

#include <fmt/format.h>

#include "app/startup/LanguageView.h"
#include "editing/dialogs/DialogKit.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/LanguageConfiguration.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/UnknownEnumValueException.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/settings/UserSettings.h"

namespace melodeck {

using L = DialogLook;

namespace {

// A rounded chip per language in colours of its flag.
std::shared_ptr<engine::Sprite> FlagChip(engine::Color color) { return L::RoundedSprite(6, color, L::Border); }

}  // namespace

engine::GameObject* LanguageDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* dialog = DialogKit::Build<LanguageDialog>(parent, "Language Dialog", parts, column);
  // FlagOf picks from this list by position, so the order must match its cases.
  dialog->LanguageSpritesList = {FlagChip(engine::Color::FromBytes(0x01, 0x21, 0x69)), FlagChip(engine::Color::FromBytes(0x04, 0x6A, 0x38)),
                                 FlagChip(engine::Color::FromBytes(0xDD, 0x00, 0x00)), FlagChip(engine::Color::FromBytes(0xEE, 0x1C, 0x25))};

  auto& row = DialogKit::AddRow(*column, "Language View", 12, 48);
  auto* view = row.gameObject().AddComponent<LanguageView>();
  auto* hit = row.gameObject().AddComponent<engine::Image>();
  // The clear image covers the whole row, giving the button an area to click without hiding
  // anything.
  hit->set_color(engine::Color::clear());
  view->Button = row.gameObject().AddComponent<engine::Button>();
  auto& flag = L::NewRect("Flag", row);
  DialogKit::SetSize(flag.gameObject(), 36, 24);
  view->Image = flag.gameObject().AddComponent<engine::Image>();
  view->Image->type = engine::Image::Type::Sliced;
  view->Name = DialogKit::AddText(row, "Name", L::BodySize, L::TextColor);
  DialogKit::SetSize(view->Name->gameObject(), -1, -1, 1);
  dialog->languageViewTemplate = &row.gameObject();

  auto& line = L::NewRect("Separator", *column);
  DialogKit::SetSize(line.gameObject(), -1, 1, 1);
  line.gameObject().AddComponent<engine::Image>()->set_color(L::Border);
  dialog->languageViewSeparatorLineTemplate = &line.gameObject();
  // Both templates stay hidden in the finished dialog; Fill switches on only their clones.
  row.gameObject().SetActive(false);
  line.gameObject().SetActive(false);
  return parts.root;
}

LanguageDialog* LanguageDialog::Create(const Action& onConfirm, const Action& onCancel) {
  if (!engine::Templates::Has(TemplatePath)) engine::Templates::Register(TemplatePath, &LanguageDialog::BuildTemplate);
  auto* dialog = Dialog::Create<LanguageDialog>(TemplatePath, onConfirm, onCancel);
  dialog->Fill();
  return dialog;
}

std::shared_ptr<engine::Sprite> LanguageDialog::FlagOf(LanguageZone zone) const {
  int index = -1;
  switch (zone) {
    case LanguageZone::en_gb: index = 0; break;
    case LanguageZone::pt_pt: index = 1; break;
    case LanguageZone::de_de: index = 2; break;
    case LanguageZone::zh_cn: index = 3; break;
    default: break;
  }
  // Languages without a case leave the index at -1, and a list that is too short is caught too:
  // zh_cn needs index 3, so three sprites are not enough.
  if (index < 0 || index >= static_cast<int>(LanguageSpritesList.size()))
    throw UnknownEnumValueException(fmt::format("Unknown {0} {1}", "LanguageZone", LanguageTypeExtensions::EnumName(zone)));
  return LanguageSpritesList[static_cast<size_t>(index)];
}

void LanguageDialog::Fill() {
  if (!languageViewTemplate || !languageViewSeparatorLineTemplate) return;
  // Rows and separators go under the template's own parent, so they line up in the same column.
  engine::Transform* rows = languageViewTemplate->transform().parent();
  const std::vector<LanguageZone> languages = LanguageConfiguration::GetEnabledLanguages();
  engine::Ref<LanguageDialog> self(this);
  for (size_t i = 0; i < languages.size(); ++i) {
    const LanguageZone zone = languages[i];
    engine::GameObject* row = engine::GameObject::Instantiate(*languageViewTemplate, rows);
    row->SetActive(true);
    auto* view = row->GetComponent<LanguageView>();
    // Throws for an enabled language that FlagOf does not know, so a new language needs a case and
    // a sprite there first.
    view->Image->set_sprite(FlagOf(zone));
    view->Name->set_text(LanguageTypeExtensions::ToNativeName(zone));
    view->Button->onClick.AddListener([self, zone] {
      if (!self) return;
      // The language is set before confirming, because the confirm callback in AppStartup loads
      // the localized defaults.
      if (UserSettings::Active) UserSettings::Active->SetLanguage(zone);
      self->Confirm();
    });
    // No line follows the last row: four languages get three separators, one gets none.
    if (i + 1 < languages.size()) engine::GameObject::Instantiate(*languageViewSeparatorLineTemplate, rows)->SetActive(true);
  }
}

}  // namespace melodeck
