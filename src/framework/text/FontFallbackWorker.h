#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Text.h"
#include "framework/text/FontAsset.h"

namespace melodeck {

// Redraws the text on its object with its font's current fallbacks after every language load.
class FontFallbackWorker : public engine::Component {
 public:
  FontFallbackWorker() { receivesUpdates_ = false; }

  // The font asset the text draws with; the UI default when unset.
  std::shared_ptr<FontAsset> fontAsset;

  void Awake() override;
  void OnDestroy() override;
  // Lays the text out again with the asset's family chain.
  void Rebuild();

 private:
  engine::Ref<engine::Text> uiText_;
  engine::Ref<engine::TextRenderer> worldText_;
};

}  // namespace melodeck
