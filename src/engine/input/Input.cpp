/*
 * Keeps the input of the current frame in one shared State and answers key, mouse, touch, text and
 * axis queries from it. A frame starts with BeginFrame, which drops the last frame's edges, goes
 * on with the Set and Add calls, and closes with EndGather, which derives the mouse delta and
 * eases the key axes. Named axes and buttons go through the kAxes table to the same key sets that
 * key queries read. Mouse buttons are stored both by index and as key codes, so Fire1 can list
 * Mouse0 beside a keyboard key.
 */
#include "engine/input/Input.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace engine {

namespace {

enum class AxisSource { Keys, MouseX, MouseY, Scroll };

// An unused key slot holds None. For key axes, sensitivity and gravity are speeds per second,
// towards the pressed direction and back to 0; for mouse and scroll axes sensitivity is a plain
// factor and gravity is not read.
struct AxisDef {
  std::string_view name;
  AxisSource source;
  std::array<KeyCode, 2> positive;
  std::array<KeyCode, 2> negative;
  float gravity;
  float sensitivity;
  bool snap;
};

constexpr KeyCode N = KeyCode::None;

// The default axis table of the engine.
const std::array<AxisDef, 11> kAxes = {{
    {"Horizontal", AxisSource::Keys, {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}, 3, 3, true},
    {"Vertical", AxisSource::Keys, {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}, 3, 3, true},
    {"Fire1", AxisSource::Keys, {KeyCode::LeftControl, KeyCode::Mouse0}, {N, N}, 1000, 1000, false},
    {"Fire2", AxisSource::Keys, {KeyCode::LeftAlt, KeyCode::Mouse1}, {N, N}, 1000, 1000, false},
    {"Fire3", AxisSource::Keys, {KeyCode::LeftShift, KeyCode::Mouse2}, {N, N}, 1000, 1000, false},
    {"Jump", AxisSource::Keys, {KeyCode::Space, N}, {N, N}, 1000, 1000, false},
    {"Submit", AxisSource::Keys, {KeyCode::Return, KeyCode::KeypadEnter}, {N, N}, 1000, 1000, false},
    {"Cancel", AxisSource::Keys, {KeyCode::Escape, N}, {N, N}, 1000, 1000, false},
    {"Mouse X", AxisSource::MouseX, {N, N}, {N, N}, 0, 0.1f, false},
    {"Mouse Y", AxisSource::MouseY, {N, N}, {N, N}, 0, 0.1f, false},
    {"Mouse ScrollWheel", AxisSource::Scroll, {N, N}, {N, N}, 0, 0.1f, false},
}};

// The key sets hold KeyCode values as ints, and smoothed runs parallel to kAxes, entry i belonging
// to axis i.
struct State {
  std::unordered_set<int> held, down, up;
  std::array<bool, 7> mouseHeld{}, mouseDown{}, mouseUp{};
  Vector2 mouse, previousMouse, mouseDelta, scroll;
  bool mousePresent = true;
  std::vector<Touch> touches;
  std::string text, composition;
  std::array<float, kAxes.size()> smoothed{};
};

State& S() {
  static State s;
  return s;
}

// The search is exact and case-sensitive, so "horizontal" throws. The index is written only on a
// match.
const AxisDef& FindAxis(std::string_view name, size_t* index = nullptr) {
  for (size_t i = 0; i < kAxes.size(); ++i) {
    if (kAxes[i].name == name) {
      if (index) *index = i;
      return kAxes[i];
    }
  }
  throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup.");
}

// Skipping None matters: SdlInput::FromSdl turns unlisted keys into None and SetKey stores it, so
// without the test such a key would trigger an axis with an empty slot, such as Jump.
bool AnyHeld(const std::array<KeyCode, 2>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return k != KeyCode::None && Input::GetKey(k); });
}
bool AnyDown(const std::array<KeyCode, 2>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return k != KeyCode::None && Input::GetKeyDown(k); });
}
bool AnyUp(const std::array<KeyCode, 2>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return k != KeyCode::None && Input::GetKeyUp(k); });
}

// Opposite keys held together cancel out: 1 - 1 = 0. A mouse that moved 20 pixels gives 20 * 0.1 =
// 2, so mouse axes are not limited to the range -1 to 1.
float RawValue(const AxisDef& axis) {
  switch (axis.source) {
    case AxisSource::Keys: return (AnyHeld(axis.positive) ? 1.0f : 0.0f) - (AnyHeld(axis.negative) ? 1.0f : 0.0f);
    case AxisSource::MouseX: return S().mouseDelta.x * axis.sensitivity;
    case AxisSource::MouseY: return S().mouseDelta.y * axis.sensitivity;
    case AxisSource::Scroll: return S().scroll.y * axis.sensitivity;
  }
  return 0.0f;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return S().held.contains(static_cast<int>(key)); }
bool Input::GetKeyDown(KeyCode key) { return S().down.contains(static_cast<int>(key)); }
bool Input::GetKeyUp(KeyCode key) { return S().up.contains(static_cast<int>(key)); }

bool Input::GetMouseButton(int b) { return b >= 0 && b < 7 && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 7 && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 7 && S().mouseUp[b]; }
bool Input::anyKey() { return !S().held.empty(); }
bool Input::anyKeyDown() { return !S().down.empty(); }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) throw std::out_of_range("Index out of bounds.");
  return S().touches[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
  size_t i = 0;
  const AxisDef& axis = FindAxis(name, &i);
  return axis.source == AxisSource::Keys ? S().smoothed[i] : RawValue(axis);
}

float Input::GetAxisRaw(std::string_view name) { return RawValue(FindAxis(name)); }

// Negative keys count as well, so A holds the button "Horizontal". Mouse and scroll axes have no
// keys and give false.
bool Input::GetButton(std::string_view name) {
  const AxisDef& a = FindAxis(name);
  return AnyHeld(a.positive) || AnyHeld(a.negative);
}
bool Input::GetButtonDown(std::string_view name) {
  const AxisDef& a = FindAxis(name);
  return AnyDown(a.positive) || AnyDown(a.negative);
}
bool Input::GetButtonUp(std::string_view name) {
  const AxisDef& a = FindAxis(name);
  return AnyUp(a.positive) || AnyUp(a.negative);
}

const std::string& Input::inputString() { return S().text; }
const std::string& Input::compositionString() { return S().composition; }

void Input::BeginFrame() {
  auto& s = S();
  s.down.clear();
  s.up.clear();
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.scroll = {};
  s.text.clear();
  // Saved before new positions arrive, so that EndGather can measure the whole frame's movement.
  s.previousMouse = s.mouse;
  // Ended and cancelled touches live one frame.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

// Only a change of state makes an edge. A press and release within one frame leave both Down and
// Up true and the key not held.
void Input::SetKey(KeyCode key, bool held) {
  auto& s = S();
  int k = static_cast<int>(key);
  if (held && !s.held.contains(k)) {
    s.held.insert(k);
    s.down.insert(k);
  } else if (!held && s.held.contains(k)) {
    s.held.erase(k);
    s.up.insert(k);
  }
}

void Input::SetMouseButton(int button, bool held) {
  if (button < 0 || button >= 7) return;
  auto& s = S();
  if (held && !s.mouseHeld[button]) s.mouseDown[button] = true;
  if (!held && s.mouseHeld[button]) s.mouseUp[button] = true;
  s.mouseHeld[button] = held;
  // Relies on the seven mouse key codes following one another from Mouse0.
  SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), held);
}

void Input::ReportMouseButtonUp(int button) {
  if (button < 0 || button >= 7) return;
  SetMouseButton(button, false);
  // Set by hand, since SetMouseButton makes no edge for a button that was not held.
  S().mouseUp[button] = true;
}

void Input::SetMousePosition(Vector2 position) { S().mouse = position; }
void Input::AddScroll(Vector2 delta) { S().scroll += delta; }
void Input::SetTouches(std::vector<Touch> touches) { S().touches = std::move(touches); }
void Input::AddText(std::string_view text) { S().text += text; }
void Input::SetComposition(std::string_view text) { S().composition = text; }

void Input::EndGather(float dt) {
  auto& s = S();
  s.mouseDelta = s.mouse - s.previousMouse;
  for (size_t i = 0; i < kAxes.size(); ++i) {
    const AxisDef& a = kAxes[i];
    if (a.source != AxisSource::Keys) continue;
    float target = RawValue(a);
    float& v = s.smoothed[i];
    // Reversing skips the way back to 0: at 0.6 with target -1, rate 3 and dt 0.1, v drops to 0
    // and then moves to -0.3.
    if (a.snap && target != 0.0f && std::signbit(target) != std::signbit(v) && v != 0.0f) v = 0.0f;
    float rate = target == 0.0f ? a.gravity : a.sensitivity;
    // With rate 3 and dt 0.1 a held key climbs 0.3, 0.6, 0.9, 1; rate 1000 gets there in one
    // ordinary frame.
    v = Mathf::MoveTowards(v, target, rate * dt);
  }
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
