/*
 * Finds a UI text, or failing that a world text, on its object once in Awake, and gives it the
 * font's family chain on each language change. Awake subscribes but does not call Rebuild, so
 * until the event fires or Rebuild is called the text keeps the fonts it has.
 */
#include "framework/text/FontFallbackWorker.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/Language.h"

namespace melodeck {

void FontFallbackWorker::Awake() {
  uiText_ = gameObject().GetComponent<engine::Text>();
  if (!uiText_) worldText_ = gameObject().GetComponent<engine::TextRenderer>();
  if (!uiText_ && !worldText_) engine::Debug::LogError("FontFallbackWorker found no text on " + gameObject().name(), &gameObject());
  Language::OnLanguageChanged.Add(Callback<void()>::Bind(this, &FontFallbackWorker::Rebuild));
}

void FontFallbackWorker::OnDestroy() { Language::OnLanguageChanged.Remove(Callback<void()>::Bind(this, &FontFallbackWorker::Rebuild)); }

void FontFallbackWorker::Rebuild() {
  const auto chain = (fontAsset ? fontAsset : FontAsset::Default())->FamilyChain();
  if (uiText_) uiText_->Configure([&](engine::TextSettings& s) { s.fonts = chain; });
  if (worldText_) worldText_->Configure([&](engine::TextSettings& s) { s.fonts = chain; });
}

}  // namespace melodeck
