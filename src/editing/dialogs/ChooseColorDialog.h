#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "framework/dialogs/Dialog.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace melodeck {

// Picks one colour of the note-colour palette, optionally with a no-colour entry first. The
// chosen entry is marked by a ring behind its swatch.
class ChooseColorDialog : public Dialog {
 public:
  static constexpr const char* TemplatePath = "Dialogs/Choose Color Dialog";
  static constexpr const char* EntryTemplatePath = "Dialogs/Widgets/Color Entry";

  // Confirming without a click keeps `currentColor`.
  static ChooseColorDialog* Create(bool insertNoColor, const std::optional<engine::Color>& currentColor, int numberOfGridColumns,
                                   const std::string& titleString, const Action& onConfirm, const Action& onCancel);
  static engine::GameObject* BuildTemplate(engine::Transform* parent);
  static engine::GameObject* BuildEntryTemplate(engine::Transform* parent);

  // None for no colour.
  [[nodiscard]] const std::optional<engine::Color>& NewColor() const { return newColor_; }
  // The grid entries in order, once the dialog has made them.
  [[nodiscard]] int EntryCount() const;
  [[nodiscard]] engine::GameObject* Entry(int k) const;
  // The entry the ring marks, or -1.
  [[nodiscard]] int HighlightedEntry() const;
  void OnEntryClicked(int k);

  engine::Ref<engine::RectTransform> allNotesColorHighlight;
  engine::Ref<engine::RectTransform> allNotesParent;
  engine::Ref<engine::Text> title;

 private:
  static engine::Routine BuildGrid(engine::Ref<ChooseColorDialog> self, int numberOfGridColumns);
  void PlaceHighlight(engine::GameObject& entry);

  bool insertNoColor_ = false;
  std::optional<engine::Color> newColor_;
};

}  // namespace melodeck
