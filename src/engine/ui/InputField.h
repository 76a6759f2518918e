#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class InputFieldCaret;

// An editable text field: focus by click or selection, a caret and a selection moved by
// pointer and keys, typed text from the platform's text input (committed text and the IME's
// composition, shown at the caret until committed), clipboard, content types that filter
// characters, read-only mode, and value-changed, submit, end-edit and focus events.
class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
 public:
  enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

  InputField();
  ~InputField() override;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new InputField(*this)); }

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  // Maximum number of characters (code points); 0 is no limit.
  int characterLimit = 0;
  bool readOnly = false;
  char32_t asteriskChar = U'*';
  Color caretColor = Color::FromBytes(0x1F, 0x24, 0x30);
  Color selectionColor = Color::FromBytes(0x3A, 0x6F, 0xF7, 0x55);
  float caretBlinkRate = 0.85f;
  float caretWidth = 2.0f;
  // Called for each typed character with the text, the insert position and the character;
  // returning 0 drops it. Used with ContentType::Custom, and after the content type's filter.
  std::function<char32_t(const std::u32string& text, int position, char32_t c)> onValidateInput;

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;
  UIEvent<const std::string&> onSelect;
  UIEvent<const std::string&> onDeselect;

  [[nodiscard]] const std::string& text() const { return text_; }
  void set_text(const std::string& value) { SetText(value, true); }
  void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
  [[nodiscard]] bool isFocused() const { return focused_; }
  [[nodiscard]] bool multiLine() const { return lineType != LineType::SingleLine; }
  // The IME's text being composed, shown at the caret.
  [[nodiscard]] const std::string& compositionString() const { return composition_; }

  // Caret and selection in characters (code points); the selection runs between the anchor
  // and the focus (the caret).
  [[nodiscard]] int caretPosition() const { return focus_; }
  void set_caretPosition(int position);
  [[nodiscard]] int selectionAnchorPosition() const { return anchor_; }
  void set_selectionAnchorPosition(int position);
  [[nodiscard]] int selectionFocusPosition() const { return focus_; }
  void set_selectionFocusPosition(int position);
  void SelectAll();
  void MoveTextStart(bool shift);
  void MoveTextEnd(bool shift);

  void ActivateInputField();
  void DeactivateInputField();

  // The character index nearest a point in the text component's local space.
  [[nodiscard]] int GetCharacterIndexFromPosition(Vector2 local) const;
  // Caret and selection rectangles in the text component's local space, for drawing.
  [[nodiscard]] bool CaretVisible() const;
  void GetCaretRect(Vector2& min, Vector2& max) const;
  void GetSelectionRects(std::vector<std::pair<Vector2, Vector2>>& rects) const;

  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  InputField(const InputField& other);
  void OnCloned(const CloneMap& map) override;

 private:
  void SetText(const std::string& value, bool notify);
  // The content type's filter; 0 drops the character.
  [[nodiscard]] char32_t Validate(const std::u32string& text, int pos, char32_t c) const;
  void Insert(const std::u32string& chars);
  void DeleteSelection();
  bool HandleKeys();
  void Changed();
  void UpdateLabel();
  [[nodiscard]] std::u32string DisplayedText() const;
  [[nodiscard]] bool hasSelection() const { return anchor_ != focus_; }
  [[nodiscard]] bool KeyPressedOrRepeated(int key);
  void EnsureCaret();

  std::u32string text32_;
  std::string text_;
  std::string original_;
  std::string composition_;
  bool focused_ = false;
  bool clickFocused_ = false;
  int anchor_ = 0;
  int focus_ = 0;
  float blinkStart_ = 0.0f;
  int repeatKey_ = 0;
  float repeatAt_ = 0.0f;
  Ref<InputFieldCaret> caret_;
};

}  // namespace engine
