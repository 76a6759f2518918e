/*
 * Edits a line or block of text with keyboard, pointer, clipboard and IME, and supplies the
 * rectangles for its caret and selection. The text is held as code points in text32_, with text_
 * as its UTF-8 copy, and anchor_ and focus_ are indices into the former; they are equal when
 * nothing is selected. Selection or a click activates the field, after which OnUpdateSelected
 * feeds keys and typed text into it. User edits change text32_ first and then call Changed(),
 * which brings the copy, the label and the listeners up to date.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/EngineService.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputFieldCaret.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters beyond ASCII (accents, CJK) count as letters for names.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
char32_t ToUpper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }
char32_t ToLower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }

// Both in seconds: a held key waits half a second, then repeats at most 30 times a second.
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 1.0f / 30.0f;
}  // namespace

InputField::InputField() = default;
InputField::~InputField() = default;

// Copies settings and text only. Focus, selection, composition, the caret object and
// onValueChanged are not in the list, so a copy made during editing does not take over the
// session. A new setting has to be added here or clones lose it.
InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      contentType(other.contentType),
      lineType(other.lineType),
      characterLimit(other.characterLimit),
      readOnly(other.readOnly),
      asteriskChar(other.asteriskChar),
      caretColor(other.caretColor),
      selectionColor(other.selectionColor),
      caretBlinkRate(other.caretBlinkRate),
      caretWidth(other.caretWidth),
      onValidateInput(other.onValidateInput),
      text32_(other.text32_),
      text_(other.text_) {}

// The copied references still name the source's label and placeholder, so they go through the
// clone map.
void InputField::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  Remap(textComponent, map);
  Remap(placeholder, map);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

// Editing ends before the base class is disabled, so onEndEdit and onDeselect still fire for a
// field hidden while in use.
void InputField::OnDisable() {
  if (focused_) DeactivateInputField();
  Selectable::OnDisable();
}

// Filters text set from code. The limit counts accepted characters, not those offered: an integer
// field with limit 2 turns "a1b23" into "12". Unlike Insert, this ignores readOnly and does not
// call onValidateInput, and Standard text skips Validate as well.
void InputField::SetText(const std::string& value, bool notify) {
  std::u32string decoded = DecodeUtf8(value);
  std::u32string filtered;
  for (char32_t c : decoded) {
    if (c == U'\n' && !multiLine()) continue;
    if (characterLimit > 0 && static_cast<int>(filtered.size()) >= characterLimit) break;
    if (contentType != ContentType::Standard && contentType != ContentType::Custom) {
      char32_t v = Validate(filtered, static_cast<int>(filtered.size()), c);
      if (v == 0) continue;
      c = v;
    }
    filtered += c;
  }
  bool changed = filtered != text32_;
  text32_ = std::move(filtered);
  text_ = EncodeUtf8(text32_);
  int n = static_cast<int>(text32_.size());
  // A shorter text must pull both indices back, or later erases and inserts would reach past its
  // end.
  anchor_ = std::min(anchor_, n);
  focus_ = std::min(focus_, n);
  UpdateLabel();
  if (changed && notify) onValueChanged.Invoke(text_);
}

// The common end of every user edit. Listeners are called last, so they find text_ and the label
// already updated; restarting the blink keeps the caret visible while typing.
void InputField::Changed() {
  text_ = EncodeUtf8(text32_);
  blinkStart_ = EngineService::unscaledTime();
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

std::u32string InputField::DisplayedText() const {
  std::u32string shown = text32_;
  // One mask character per code point keeps the label's indices in step with text32_.
  if (contentType == ContentType::Password || contentType == ContentType::Pin) shown.assign(text32_.size(), asteriskChar);
  if (!composition_.empty()) {
    std::u32string comp = DecodeUtf8(composition_);
    // The composition is only shown at the caret; it does not enter text32_ until it arrives as
    // typed input.
    shown.insert(static_cast<size_t>(std::min<int>(focus_, static_cast<int>(shown.size()))), comp);
  }
  return shown;
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) {
    // Rich text is off so that typed tags appear as written; the caret code relies on label
    // characters matching text indices.
    t->Configure([](TextSettings& s) { s.richText = false; });
    if (!multiLine()) t->Configure([](TextSettings& s) { s.wrapping = TextWrapping::NoWrap; });
    t->set_text(EncodeUtf8(DisplayedText()));
  }
  if (Graphic* p = placeholder.get()) p->set_enabled(text32_.empty() && composition_.empty());
}

// Decides on one character about to go in at pos of text, which does not contain it yet. Returns
// the character to store, possibly changed, or 0 to drop it. Only the text so far is judged, so a
// half-typed value such as a lone "-" passes.
char32_t InputField::Validate(const std::u32string& text, int pos, char32_t c) const {
  switch (contentType) {
    case ContentType::IntegerNumber:
      if (IsDigit(c)) return c;
      if (c == U'-' && pos == 0 && (text.empty() || text[0] != U'-')) return c;
      return 0;
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return c;
      if (c == U'-' && pos == 0 && (text.empty() || text[0] != U'-')) return c;
      // Either separator is accepted, but only one in the whole text: after "1.5" a comma is
      // refused too.
      if ((c == U'.' || c == U',') && text.find(U'.') == std::u32string::npos && text.find(U',') == std::u32string::npos) return c;
      return 0;
    case ContentType::Pin: return IsDigit(c) ? c : 0;
    case ContentType::Alphanumeric: return (IsDigit(c) || IsAsciiLetter(c)) ? c : 0;
    case ContentType::Name: {
      char32_t before = pos > 0 ? text[static_cast<size_t>(pos - 1)] : U' ';
      // Case follows the character before, so "jEAN-luc" becomes "Jean-Luc". A space, hyphen or
      // apostrophe cannot come first, follow a space or repeat itself.
      if (IsLetter(c)) return (before == U' ' || before == U'-') ? ToUpper(c) : ToLower(c);
      if (c == U' ' || c == U'-' || c == U'\'') return (pos > 0 && before != U' ' && before != c) ? c : 0;
      return 0;
    }
    case ContentType::EmailAddress: {
      if (IsAsciiLetter(c) || IsDigit(c)) return c;
      // Allows a single @ anywhere, and below a dot that is neither first nor right after another
      // dot.
      if (c == U'@') return text.find(U'@') == std::u32string::npos ? c : 0;
      static const std::u32string kAllowed = U"!#$%&'*+-/=?^_`{|}~";
      if (kAllowed.find(c) != std::u32string::npos) return c;
      if (c == U'.') {
        char32_t before = pos > 0 ? text[static_cast<size_t>(pos - 1)] : 0;
        return (pos > 0 && before != U'.') ? c : 0;
      }
      return 0;
    }
    default:
      // The remaining types take everything except control characters; tab passes, and a newline
      // does in multi-line fields.
      if (c == U'\n') return multiLine() ? c : 0;
      if (c == U'\t') return c;
      return c < 0x20 || c == 0x7F ? 0 : c;
  }
}

// Touches only text32_ and the indices. The caller must call Changed() afterwards, or text_ and
// the label stay behind.
void InputField::DeleteSelection() {
  if (!hasSelection()) return;
  int a = std::min(anchor_, focus_), b = std::max(anchor_, focus_);
  text32_.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
  anchor_ = focus_ = a;
}

void InputField::Insert(const std::u32string& chars) {
  if (readOnly) return;
  // Removing a selection is a change in itself, so it is reported even if every new character is
  // refused.
  bool changed = hasSelection();
  // Deleting first frees room under the limit: with "hello" selected and a limit of 5, "hi" still
  // fits.
  DeleteSelection();
  for (char32_t c : chars) {
    if (characterLimit > 0 && static_cast<int>(text32_.size()) >= characterLimit) break;
    char32_t v = c;
    if (contentType != ContentType::Custom) v = Validate(text32_, focus_, c);
    // The callback sees the character after the built-in rules, and can replace it or refuse it
    // with 0. It is the only filter for Custom fields.
    if (v != 0 && onValidateInput) v = onValidateInput(text32_, focus_, v);
    if (v == 0) continue;
    text32_.insert(static_cast<size_t>(focus_), 1, v);
    anchor_ = ++focus_;
    changed = true;
  }
  if (changed) Changed();
}

void InputField::set_caretPosition(int position) {
  position = std::clamp(position, 0, static_cast<int>(text32_.size()));
  anchor_ = focus_ = position;
  blinkStart_ = EngineService::unscaledTime();
}

void InputField::set_selectionAnchorPosition(int position) { anchor_ = std::clamp(position, 0, static_cast<int>(text32_.size())); }
void InputField::set_selectionFocusPosition(int position) { focus_ = std::clamp(position, 0, static_cast<int>(text32_.size())); }

void InputField::SelectAll() {
  anchor_ = 0;
  focus_ = static_cast<int>(text32_.size());
}

// With shift the anchor stays put, so the selection grows to the start; without it, both ends move
// and the selection is gone.
void InputField::MoveTextStart(bool shift) {
  focus_ = 0;
  if (!shift) anchor_ = 0;
}

void InputField::MoveTextEnd(bool shift) {
  focus_ = static_cast<int>(text32_.size());
  if (!shift) anchor_ = focus_;
}

void InputField::ActivateInputField() {
  if (focused_ || !textComponent || !isActiveAndEnabled()) return;
  // Set before anything is selected or notified: selecting the object can lead back here through
  // OnSelect, and the check above then ends the second call.
  focused_ = true;
  // Kept for Escape, which puts this text back.
  original_ = text_;
  composition_.clear();
  // Focus gained by keyboard or code selects the whole text, ready to be typed over; a click
  // places the caret instead.
  if (!clickFocused_) SelectAll();
  clickFocused_ = false;
  blinkStart_ = EngineService::unscaledTime();
  EnsureCaret();
  // The focused field is the selected object: it receives the update events that carry typing.
  if (EventSystem* es = EventSystem::current(); es != nullptr && !es->alreadySelecting() && es->currentSelectedGameObject() != &gameObject())
    es->SetSelectedGameObject(&gameObject());
  onSelect.Invoke(text_);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

// Does nothing unless editing, so the several paths that end an edit raise the events once. The
// flag is cleared before the listeners run, and the label is redrawn without the dropped
// composition.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  anchor_ = focus_;
  UpdateLabel();
  onEndEdit.Invoke(text_);
  onDeselect.Invoke(text_);
}

// Makes the caret object once, on first activation. It fills the text's rectangle with the same
// pivot, so both share local coordinates and the rectangles computed from the text's layout can be
// drawn unconverted.
void InputField::EnsureCaret() {
  if (caret_ || !textComponent) return;
  auto* o = GameObject::CreateWith<RectTransform>("Caret", &textComponent->transform());
  auto& r = dynamic_cast<RectTransform&>(o->transform());
  r.set_anchorMin({0, 0});
  r.set_anchorMax({1, 1});
  r.set_pivot(textComponent->rectTransform().pivot());
  r.set_sizeDelta({0, 0});
  r.set_anchoredPosition({0, 0});
  auto* c = o->AddComponent<InputFieldCaret>();
  c->field = this;
  caret_ = c;
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(BaseEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (!focused_) ActivateInputField();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  // Remembered before the press can activate the field: shift extends a selection only if there
  // was already an edit to extend.
  bool wasFocused = focused_;
  // Raised around the base call as well, since that may select the object and activate the field
  // through OnSelect. It is lowered by hand below because activation can return early without
  // doing so.
  clickFocused_ = true;
  Selectable::OnPointerDown(eventData);
  if (!focused_) ActivateInputField();
  clickFocused_ = false;
  Text* t = textComponent.get();
  if (t == nullptr) return;
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(t->rectTransform(), eventData.position, eventData.pressEventCamera());
  if (!local) return;
  bool shift = EngineService::GetKey(KeyCode::LeftShift) || EngineService::GetKey(KeyCode::RightShift);
  focus_ = GetCharacterIndexFromPosition(*local);
  if (!(shift && wasFocused)) anchor_ = focus_;
  blinkStart_ = EngineService::unscaledTime();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!focused_) ActivateInputField();
}

// Nothing to prepare: the press has already set the anchor that the drag selects from.
void InputField::OnBeginDrag(PointerEventData&) {}

void InputField::OnDrag(PointerEventData& eventData) {
  if (!focused_ || eventData.button != PointerEventData::InputButton::Left) return;
  Text* t = textComponent.get();
  if (t == nullptr) return;
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(t->rectTransform(), eventData.position, eventData.pressEventCamera());
  // Only the focus end follows the pointer, while the anchor stays where the press put it.
  if (local) focus_ = GetCharacterIndexFromPosition(*local);
}

void InputField::OnEndDrag(PointerEventData&) {}

// True on the press and then at intervals while the key is held: pressed at 10.0 s it fires at
// once, at 10.5, and about every 0.033 s after. Only the latest key pressed through here repeats.
// The next time is counted from now, so a slow frame gives one repeat and not a burst.
bool InputField::KeyPressedOrRepeated(int key) {
  auto code = static_cast<KeyCode>(key);
  float now = EngineService::unscaledTime();
  if (EngineService::GetKeyDown(code)) {
    repeatKey_ = key;
    repeatAt_ = now + kRepeatDelay;
    return true;
  }
  if (repeatKey_ == key && EngineService::GetKey(code) && now >= repeatAt_) {
    repeatAt_ = now + kRepeatInterval;
    return true;
  }
  return false;
}

// Handles at most one key action per call and returns true if there was one. Each branch that
// edits returns straight away, so the length n read at the top stays right for those that use it.
bool InputField::HandleKeys() {
  bool ctrl = EngineService::GetKey(KeyCode::LeftControl) || EngineService::GetKey(KeyCode::RightControl) ||
              EngineService::GetKey(KeyCode::LeftCommand);
  bool shift = EngineService::GetKey(KeyCode::LeftShift) || EngineService::GetKey(KeyCode::RightShift);
  int n = static_cast<int>(text32_.size());
  if (ctrl && EngineService::GetKeyDown(KeyCode::A)) {
    SelectAll();
    return true;
  }
  if (ctrl && EngineService::GetKeyDown(KeyCode::C)) {
    // Masked fields never put their content on the clipboard, though the shortcut still counts as
    // handled; cutting follows the same rule.
    if (hasSelection() && contentType != ContentType::Password && contentType != ContentType::Pin) {
      int a = std::min(anchor_, focus_), b = std::max(anchor_, focus_);
      Clipboard::set_text(EncodeUtf8(text32_.substr(static_cast<size_t>(a), static_cast<size_t>(b - a))));
    }
    return true;
  }
  if (ctrl && EngineService::GetKeyDown(KeyCode::X)) {
    if (hasSelection() && !readOnly && contentType != ContentType::Password && contentType != ContentType::Pin) {
      int a = std::min(anchor_, focus_), b = std::max(anchor_, focus_);
      Clipboard::set_text(EncodeUtf8(text32_.substr(static_cast<size_t>(a), static_cast<size_t>(b - a))));
      DeleteSelection();
      Changed();
    }
    return true;
  }
  if (ctrl && EngineService::GetKeyDown(KeyCode::V)) {
    if (!readOnly) {
      std::u32string pasted = DecodeUtf8(Clipboard::text());
      if (!multiLine()) std::erase(pasted, U'\n');
      // Turns Windows line ends into plain newlines.
      std::erase(pasted, U'\r');
      Insert(pasted);
    }
    return true;
  }
  if (KeyPressedOrRepeated(static_cast<int>(KeyCode::Backspace))) {
    if (readOnly) return true;
    if (hasSelection()) {
      DeleteSelection();
      Changed();
    } else if (focus_ > 0) {
      text32_.erase(static_cast<size_t>(focus_ - 1), 1);
      // Anchor and focus move together, so no selection appears.
      anchor_ = --focus_;
      Changed();
    }
    return true;
  }
  if (KeyPressedOrRepeated(static_cast<int>(KeyCode::Delete))) {
    if (readOnly) return true;
    if (hasSelection()) {
      DeleteSelection();
      Changed();
    } else if (focus_ < n) {
      text32_.erase(static_cast<size_t>(focus_), 1);
      Changed();
    }
    return true;
  }
  if (KeyPressedOrRepeated(static_cast<int>(KeyCode::LeftArrow))) {
    // Without shift, an arrow first collapses a selection to its near edge instead of stepping:
    // with 2 to 5 selected, left goes to 2 and right to 5.
    if (hasSelection() && !shift) focus_ = std::min(anchor_, focus_);
    else focus_ = std::max(0, focus_ - 1);
    if (!shift) anchor_ = focus_;
    blinkStart_ = EngineService::unscaledTime();
    return true;
  }
  if (KeyPressedOrRepeated(static_cast<int>(KeyCode::RightArrow))) {
    if (hasSelection() && !shift) focus_ = std::max(anchor_, focus_);
    else focus_ = std::min(n, focus_ + 1);
    if (!shift) anchor_ = focus_;
    blinkStart_ = EngineService::unscaledTime();
    return true;
  }
  if (EngineService::GetKeyDown(KeyCode::Home)) {
    MoveTextStart(shift);
    return true;
  }
  if (EngineService::GetKeyDown(KeyCode::End)) {
    MoveTextEnd(shift);
    return true;
  }
  if (EngineService::GetKeyDown(KeyCode::Return) || EngineService::GetKeyDown(KeyCode::KeypadEnter)) {
    // Only this line type takes the key as text, and only when writable; otherwise it submits.
    if (lineType == LineType::MultiLineNewline && !readOnly) {
      Insert(U"\n");
      return true;
    }
    // Copied first, because listeners called during deactivation may change text_; onSubmit still
    // gets what was entered.
    std::string submitted = text_;
    DeactivateInputField();
    onSubmit.Invoke(submitted);
    return true;
  }
  if (EngineService::GetKeyDown(KeyCode::Escape)) {
    // Cancels the edit: the text before focus comes back.
    SetText(original_, true);
    DeactivateInputField();
    return true;
  }
  return false;
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!focused_) return;
  std::string composing = Input::compositionString();
  if (composing != composition_) {
    composition_ = composing;
    // Starting a composition replaces the selection, as typing would.
    if (!composition_.empty() && hasSelection() && !readOnly) {
      DeleteSelection();
      Changed();
    }
    UpdateLabel();
  }
  // While the IME composes, it owns the editing keys.
  if (composition_.empty()) HandleKeys();
  // Checked again because Return or Escape above may have just ended the edit; text typed in the
  // same update is then dropped.
  if (focused_ && !readOnly) {
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
      std::u32string chars = DecodeUtf8(typed);
      std::erase(chars, U'\r');
      if (!multiLine()) std::erase(chars, U'\n');
      Insert(chars);
    }
  }
  // The field takes the keys: no navigation while editing.
  eventData.Use();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (!focused_) return;
  // Keep the IME's candidate window at the caret.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !textComponent) return;
  Vector2 min, max;
  GetCaretRect(min, max);
  Vector3 world = textComponent->transform().TransformPoint({min.x, min.y, 0});
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, world);
  SDL_Rect r{static_cast<int>(screen.x), 0, 1, static_cast<int>(max.y - min.y)};
  SDL_SetTextInputRect(&r);
}

// Maps a point in the text's local space to the nearest gap between characters, as an index from 0
// to the text length. It picks a line by height first, then a character on it.
int InputField::GetCharacterIndexFromPosition(Vector2 local) const {
  Text* t = textComponent.get();
  if (t == nullptr) return 0;
  const TextInfo& info = t->textInfo();
  int count = static_cast<int>(text32_.size());
  if (info.characters.empty()) return 0;
  // The line under the point, else the nearest.
  int line = 0;
  float best = 1e30f;
  for (int i = 0; i < static_cast<int>(info.lines.size()); ++i) {
    const auto& l = info.lines[static_cast<size_t>(i)];
    float top = l.baseline + l.ascender, bottom = l.baseline + l.descender;
    // Zero inside the line, otherwise the distance to its nearer edge; on a tie the earlier line
    // wins.
    float d = local.y > top ? local.y - top : (local.y < bottom ? bottom - local.y : 0);
    if (d < best) {
      best = d;
      line = i;
    }
  }
  int result = -1;
  int lastOnLine = -1;
  // Stops at count because the label can be longer than the text while a composition is shown.
  for (int i = 0; i < static_cast<int>(info.characters.size()) && i < count; ++i) {
    const auto& c = info.characters[static_cast<size_t>(i)];
    if (c.lineNumber != line) continue;
    lastOnLine = i;
    // The middle of a character divides before from after: with origin 10 and advance 8, x = 13
    // lands before it and x = 15 after.
    if (local.x < c.origin.x + c.advance * 0.5f) {
      result = i;
      break;
    }
  }
  if (result < 0) result = lastOnLine < 0 ? count : lastOnLine + 1;
  return std::clamp(result, 0, count);
}

// Shown for the first half of each blink period, counted from the last restart: a rate of 2 gives
// 0.25 s on and 0.25 s off. A rate of 0 or less means a steady caret, and a selection hides it.
bool InputField::CaretVisible() const {
  if (!focused_ || hasSelection()) return false;
  if (caretBlinkRate <= 0) return true;
  float period = 1.0f / caretBlinkRate;
  float t = std::fmod(EngineService::unscaledTime() - blinkStart_, period);
  return t < period * 0.5f;
}

void InputField::GetCaretRect(Vector2& min, Vector2& max) const {
  Text* t = textComponent.get();
  if (t == nullptr) return;
  const TextInfo& info = t->textInfo();
  // During a composition the caret stands behind the composed characters, which the label shows
  // from focus_ on.
  int index = focus_ + static_cast<int>(DecodeUtf8(composition_).size());
  float size = t->fontSize();
  float x, base;
  float ascender = size * 0.8f, descender = -size * 0.2f;
  if (!info.characters.empty()) {
    size_t i = static_cast<size_t>(std::min<int>(index, static_cast<int>(info.characters.size())));
    const auto& c = i < info.characters.size() ? info.characters[i] : info.characters.back();
    // At the end there is no character to stand before, so the right edge of the last one is used.
    x = i < info.characters.size() ? c.origin.x : c.origin.x + c.advance;
    base = c.baseLine;
    ascender = c.ascender;
    descender = c.descender;
  } else {
    const RectTransform& r = t->rectTransform();
    Rect area(r.rectMin(), r.rectSize());
    TextInfo probe = TextLayout::Layout("|", t->settings(), area);
    x = probe.characters.empty() ? area.x : probe.characters[0].origin.x;
    base = probe.characters.empty() ? area.y + area.height - size : probe.characters[0].baseLine;
    if (!probe.characters.empty()) {
      ascender = probe.characters[0].ascender;
      descender = probe.characters[0].descender;
    }
  }
  min = {x - caretWidth * 0.5f, base + descender};
  max = {x + caretWidth * 0.5f, base + ascender};
}

// Gives one rectangle per run of touching characters. It returns none when the field is not being
// edited or nothing is selected.
void InputField::GetSelectionRects(std::vector<std::pair<Vector2, Vector2>>& rects) const {
  rects.clear();
  Text* t = textComponent.get();
  if (!focused_ || !hasSelection() || t == nullptr) return;
  const TextInfo& info = t->textInfo();
  int a = std::min(anchor_, focus_), b = std::max(anchor_, focus_);
  for (int i = a; i < b && i < static_cast<int>(info.characters.size()); ++i) {
    const auto& c = info.characters[static_cast<size_t>(i)];
    Vector2 lo{c.origin.x, c.baseLine + c.descender}, hi{c.origin.x + c.advance, c.baseLine + c.ascender};
    // Extends the last rectangle if this character begins where it ends and shares its bottom,
    // within half a unit: 0 to 8 and 8 to 15 become 0 to 15. A new line differs in height and
    // starts its own.
    if (!rects.empty() && std::fabs(rects.back().second.x - lo.x) < 0.5f && std::fabs(rects.back().first.y - lo.y) < 0.5f) {
      rects.back().second.x = hi.x;
    } else {
      rects.emplace_back(lo, hi);
    }
  }
}

// Draws either the selection or the caret, since CaretVisible() is false while something is
// selected. The field is asked anew each time, and nothing is drawn once it is gone.
void InputFieldCaret::PopulateMesh(UIMesh& mesh) const {
  InputField* f = field.get();
  if (f == nullptr) return;
  std::vector<std::pair<Vector2, Vector2>> rects;
  f->GetSelectionRects(rects);
  for (auto& [lo, hi] : rects) mesh.AddRect(lo, hi, f->selectionColor);
  if (f->CaretVisible()) {
    Vector2 lo, hi;
    f->GetCaretRect(lo, hi);
    mesh.AddRect(lo, hi, f->caretColor);
  }
}

}  // namespace engine
