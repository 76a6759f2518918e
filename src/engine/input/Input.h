#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Device input gathered once per frame. The app reads it through EngineService; the SDL
// gatherer and tests feed it through the Set/Add functions.
class Input {
 public:
  [[nodiscard]] static bool GetKey(KeyCode key);
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);
  [[nodiscard]] static bool anyKey();
  [[nodiscard]] static bool anyKeyDown();
  // Screen pixels, origin at the bottom left.
  [[nodiscard]] static Vector3 mousePosition();
  [[nodiscard]] static Vector2 mouseScrollDelta();
  [[nodiscard]] static bool mousePresent();
  [[nodiscard]] static int touchCount();
  [[nodiscard]] static Touch GetTouch(int index);
  // Named axes and buttons ("Horizontal", "Vertical", "Submit", "Cancel", "Mouse ScrollWheel", ...).
  // An unknown name throws std::invalid_argument.
  [[nodiscard]] static float GetAxis(std::string_view name);
  [[nodiscard]] static float GetAxisRaw(std::string_view name);
  [[nodiscard]] static bool GetButton(std::string_view name);
  [[nodiscard]] static bool GetButtonDown(std::string_view name);
  [[nodiscard]] static bool GetButtonUp(std::string_view name);
  // Text typed this frame (committed) and the IME's text being composed.
  [[nodiscard]] static const std::string& inputString();
  [[nodiscard]] static const std::string& compositionString();

  // Feeding: BeginFrame clears this frame's edges, scroll and text; EndGather updates the axes.
  static void BeginFrame();
  static void SetKey(KeyCode key, bool held);
  static void SetMouseButton(int button, bool held);
  // A release of `button` in this frame without a press before it: touch screens report the
  // lifting of the last finger so.
  static void ReportMouseButtonUp(int button);
  static void SetMousePosition(Vector2 position);
  static void AddScroll(Vector2 delta);
  static void SetTouches(std::vector<Touch> touches);
  static void AddText(std::string_view text);
  static void SetComposition(std::string_view text);
  static void EndGather(float unscaledDeltaTime);
  static void Reset();
};

}  // namespace engine
