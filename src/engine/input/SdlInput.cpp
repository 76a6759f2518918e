/*
 * Turns SDL's queued events into one frame of Input. Gather opens the frame with
 * Input::BeginFrame, drains the queue, then hands over the touch list and closes with
 * Input::EndGather, so queries made afterwards see the finished frame. Keys pass through FromSdl
 * and mouse buttons through MouseIndex, while SDL finger ids are mapped to small numbers that
 * persist between calls. Positions are flipped from SDL's top-left origin to a bottom-left one.
 * Quit, close and focus events go to Application instead.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"

namespace engine {

KeyCode SdlInput::FromSdl(int32_t k) {
  // Printable keys and the ASCII controls share the platform's numbering.
  if ((k >= 8 && k <= 127) && k != SDLK_CAPSLOCK) return static_cast<KeyCode>(k);
  // SDL numbers keys without a character by scancode with bit 30 set, far above 127, so they need
  // a case each; a key without one becomes None.
  switch (k) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_1: return KeyCode::Keypad1;
    case SDLK_KP_2: return KeyCode::Keypad2;
    case SDLK_KP_3: return KeyCode::Keypad3;
    case SDLK_KP_4: return KeyCode::Keypad4;
    case SDLK_KP_5: return KeyCode::Keypad5;
    case SDLK_KP_6: return KeyCode::Keypad6;
    case SDLK_KP_7: return KeyCode::Keypad7;
    case SDLK_KP_8: return KeyCode::Keypad8;
    case SDLK_KP_9: return KeyCode::Keypad9;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F4: return KeyCode::F4;
    case SDLK_F5: return KeyCode::F5;
    case SDLK_F6: return KeyCode::F6;
    case SDLK_F7: return KeyCode::F7;
    case SDLK_F8: return KeyCode::F8;
    case SDLK_F9: return KeyCode::F9;
    case SDLK_F10: return KeyCode::F10;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F12: return KeyCode::F12;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_MODE: return KeyCode::AltGr;
    case SDLK_HELP: return KeyCode::Help;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_SYSREQ: return KeyCode::SysReq;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_APPLICATION: return KeyCode::Menu;
    default: return KeyCode::None;
  }
}

namespace {

// SDL counts left, middle, right, while here right is 1 and middle is 2. An unknown button gives
// -1, which Input::SetMouseButton ignores.
int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// The map holds the fingers now down. nextId only grows, so a finger that lifts and lands again
// gets a new number: 0 first, then 1.
struct TouchTracking {
  std::map<SDL_FingerID, int> ids;
  int nextId = 0;
};

}  // namespace

void SdlInput::Gather(Window* window, float dt) {
  static TouchTracking tracking;
  // Must come before the touches are copied, as it removes ended ones and marks the rest
  // Stationary.
  Input::BeginFrame();
  int height = window ? window->height() : 0;
  int width = window ? window->width() : 0;
  std::vector<Touch> touches;
  // SetTouches replaces the whole list, so fingers with no event in this frame have to be carried
  // over here.
  for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::GetTouch(i));
  // The returned reference points into the vector and may dangle once another touch is added, so
  // fetch it anew for each event.
  auto touchFor = [&](SDL_FingerID finger) -> Touch& {
    auto it = tracking.ids.find(finger);
    int id = it != tracking.ids.end() ? it->second : (tracking.ids[finger] = tracking.nextId++);
    for (auto& t : touches) {
      if (t.fingerId == id) return t;
    }
    Touch fresh;
    fresh.fingerId = id;
    fresh.tapCount = 1;
    touches.push_back(fresh);
    return touches.back();
  };
  bool lastFingerLifted = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Application::RequestQuit(); break;
      case SDL_KEYDOWN:
        // SetKey already ignores a press of a held key, so the repeat test matters when Input no
        // longer has the key as held, as after Input::Reset.
        if (!e.key.repeat) Input::SetKey(FromSdl(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP: Input::SetKey(FromSdl(e.key.keysym.sym), false); break;
      case SDL_TEXTINPUT: Input::AddText(e.text.text); break;
      case SDL_TEXTEDITING: Input::SetComposition(e.edit.text); break;
      case SDL_MOUSEMOTION:
        // SDL also sends touches as mouse events under this id; skipping them keeps a finger from
        // moving the mouse as well. In a window 720 pixels high, y 100 becomes 620.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::SetMousePosition({static_cast<float>(e.motion.x), static_cast<float>(height - e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) {
          Input::SetMousePosition({static_cast<float>(e.button.x), static_cast<float>(height - e.button.y)});
          Input::SetMouseButton(MouseIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) Input::AddScroll({e.wheel.preciseX, e.wheel.preciseY});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Touch& t = touchFor(e.tfinger.fingerId);
        // Finger coordinates run from 0 to 1: in a 1280 by 720 window, (0.25, 0.25) becomes (320,
        // 540).
        Vector2 p{e.tfinger.x * static_cast<float>(width), (1.0f - e.tfinger.y) * static_cast<float>(height)};
        if (e.type == SDL_FINGERDOWN) {
          t.phase = TouchPhase::Began;
          t.rawPosition = p;
        } else if (e.type == SDL_FINGERMOTION) {
          // A finger that lands and moves in one drain stays Began, so that its start is not
          // hidden.
          if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        } else {
          t.phase = TouchPhase::Ended;
          tracking.ids.erase(e.tfinger.fingerId);
          if (tracking.ids.empty()) lastFingerLifted = true;
        }
        // Summed before position is overwritten: moves from 100 to 110 to 125 give 10 + 15 = 25.
        t.deltaPosition += p - t.position;
        t.position = p;
        t.pressure = e.tfinger.pressure;
        t.deltaTime = dt;
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::RequestQuit();
        break;
      default: break;
    }
  }
  Input::SetTouches(std::move(touches));
  // Done before EndGather, which reads the held keys, Mouse0 among them, to ease Fire1.
  if (lastFingerLifted) Input::ReportMouseButtonUp(0);
  Input::EndGather(dt);
}

}  // namespace engine
