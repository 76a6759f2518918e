#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/text/TextLayout.h"
#include "framework/dialogs/DialogTemplate.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class Dialog;

// The pieces the editing dialogs' templates are built from, in the app's dialog look: a column
// of content inside the card, localised labels, icon buttons, switches, fields, scroll lists and
// the cancel and confirm buttons.
class DialogKit {
 public:
  // The name of the text object that draws an icon button's glyph.
  static constexpr const char* IconObjectName = "Icon";
  // Icon glyphs of the icon font.
  static constexpr const char* IconAdd = "\xee\x85\x85";
  static constexpr const char* IconRemove = "\xee\x85\x9b";
  static constexpr const char* IconChevronLeft = "\xee\x97\x8b";
  static constexpr const char* IconChevronRight = "\xee\x97\x8c";
  static constexpr const char* IconArrowUp = "\xee\x97\x98";
  static constexpr const char* IconArrowDown = "\xee\x97\x9b";
  static constexpr const char* IconDelete = "\xee\xa1\xb2";
  static constexpr const char* IconSwap = "\xee\xa3\x94";
  static constexpr const char* IconVisible = "\xee\xa3\xb4";
  static constexpr const char* IconVolume = "\xee\x81\x90";
  static constexpr const char* IconClose = "\xee\x97\x8d";
  static constexpr const char* IconExpandMore = "\xee\x97\x8f";
  static constexpr const char* IconExpandLess = "\xee\x97\x8e";
  static constexpr const char* IconLibraryMusic = "\xee\x80\xb0";
  static constexpr const char* IconLabel = "\xee\xa2\x92";

  // The dialog's skeleton with a column of content in its card; the column lays its children
  // out top to bottom, 16 apart.
  template <class D>
  static D* Build(engine::Transform* parent, const std::string& name, DialogTemplate::Parts& parts, engine::RectTransform*& column) {
    D* dialog = DialogTemplate::Build<D>(parent, name, parts);
    column = &AddColumn(parts);
    return dialog;
  }
  static engine::RectTransform& AddColumn(DialogTemplate::Parts& parts);

  // A text drawn with the UI fonts of the current language, following later language loads.
  static engine::Text* AddText(engine::Transform& parent, const std::string& name, float size, engine::Color color,
                               engine::FontStyle style = engine::FontStyle::Regular,
                               engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Left);
  // The same, showing the translation of `textId` (in every later language too).
  static engine::Text* AddLocalizedText(engine::Transform& parent, const std::string& textId, float size, engine::Color color,
                                        engine::FontStyle style = engine::FontStyle::Regular,
                                        engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Left);
  // Makes an existing text (a button's label) show the translation of `textId` with the UI fonts.
  static void Localize(engine::Text& text, const std::string& textId);
  static engine::Text* AddTitle(engine::Transform& parent, const std::string& textId);
  // A secondary line of body text.
  static engine::Text* AddCaption(engine::Transform& parent, const std::string& textId);

  // A row laid out left to right; children keep their preferred widths unless flexible.
  static engine::RectTransform& AddRow(engine::Transform& parent, const std::string& name, float spacing = 8, float height = 40);
  static engine::RectTransform& AddColumnIn(engine::Transform& parent, const std::string& name, float spacing = 8);
  static void SetSize(engine::GameObject& object, float width, float height, float flexibleWidth = -1, float flexibleHeight = -1);

  // A square outlined button showing an icon glyph, `size` a side.
  static engine::Button* AddIconButton(engine::Transform& parent, const std::string& name, const char* icon, float size = 40);
  // A labelled switch: the label on the left, the switch on the right, off at first.
  static AwesomeToggle* AddSwitchRow(engine::Transform& parent, const std::string& labelId, engine::Text** label = nullptr);
  // A bare switch 44 x 24 on a 48 x 40 target.
  static AwesomeToggle* AddSwitch(engine::Transform& parent, const std::string& name);
  // A one-line text field with a placeholder text id.
  static engine::InputField* AddInputField(engine::Transform& parent, const std::string& name, const std::string& placeholderId);
  // A labelled field: a caption above the field.
  static engine::InputField* AddLabelledField(engine::Transform& parent, const std::string& labelId, const std::string& placeholderId);

  struct ScrollList {
    engine::ScrollRect* scrollRect = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* root = nullptr;
  };
  // A vertical scroll list `height` high; its content lays rows out top to bottom.
  static ScrollList AddScrollList(engine::Transform& parent, const std::string& name, float height);

  // A row for the dialog's buttons, right-aligned.
  static engine::RectTransform& AddButtonRow(engine::Transform& parent);
  // The cancel and confirm buttons, right-aligned, wired as the dialog's own.
  static void AddCancelAndConfirm(Dialog& dialog, engine::Transform& parent, const std::string& confirmId = "ok",
                                  engine::Text** confirmLabel = nullptr);
  // The width of a dialog whose lists need room: `narrowWidth` on a square screen or a narrower
  // one, `wideWidth` at 16:9 or wider, in between by the aspect ratio; never wider than the
  // screen less its margins.
  [[nodiscard]] static float ResizingWidth(float aspectRatio, float narrowWidth, float wideWidth);
  // The height a dialog's list can take on this screen when the rest of the card needs
  // `reserved`, between `minimum` and `maximum`.
  [[nodiscard]] static float ListHeight(float reserved, float minimum, float maximum);
  [[nodiscard]] static float ScreenAspectRatio();

  // A light rounded panel behind a group of controls.
  static engine::Image* AddWell(engine::GameObject& object);
};

}  // namespace melodeck
