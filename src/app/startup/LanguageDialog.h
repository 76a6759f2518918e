#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/LanguageZone.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace melodeck {

// The choice of the interface language on a first run without an automatic choice: one row per
// offered language with its flag and native name; a click loads that language and confirms.
class LanguageDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Language Dialog";

  static LanguageDialog* Create(const Action& onConfirm, const Action& onCancel);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  // The flag of an offered language; any other throws UnknownEnumValueException.
  [[nodiscard]] std::shared_ptr<engine::Sprite> FlagOf(LanguageZone zone) const;

  // One language row and a separator line, cloned per language under the rows' parent.
  engine::Ref<engine::GameObject> languageViewTemplate;
  engine::Ref<engine::GameObject> languageViewSeparatorLineTemplate;
  // en_gb, pt_pt, de_de, zh_cn.
  std::vector<std::shared_ptr<engine::Sprite>> LanguageSpritesList;

 private:
  void Fill();
};

}  // namespace melodeck
