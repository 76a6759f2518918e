/*
 * Forwards each time query to a static field of Time and each input query to the static function
 * of the same name in Input. Nothing is cached here, so two calls agree only as long as Time and
 * Input have not changed between them. Input's answers are settled once its frame has run from
 * BeginFrame to EndGather, so read them after that.
 */
#include "engine/input/EngineServiceRuntime.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

float EngineServiceRuntime::realtimeSinceStartup() const { return Time::realtimeSinceStartup; }
int EngineServiceRuntime::renderedFrameCount() const { return Time::renderedFrameCount; }
int EngineServiceRuntime::frameCount() const { return Time::frameCount; }
float EngineServiceRuntime::timeScale() const { return Time::timeScale; }
float EngineServiceRuntime::maximumParticleDeltaTime() const { return Time::maximumParticleDeltaTime; }
float EngineServiceRuntime::smoothDeltaTime() const { return Time::smoothDeltaTime; }
float EngineServiceRuntime::maximumDeltaTime() const { return Time::maximumDeltaTime; }
int EngineServiceRuntime::captureFramerate() const { return Time::captureFramerate; }
float EngineServiceRuntime::fixedDeltaTime() const { return Time::fixedDeltaTime; }
float EngineServiceRuntime::unscaledDeltaTime() const { return Time::unscaledDeltaTime; }
float EngineServiceRuntime::fixedUnscaledTime() const { return Time::fixedUnscaledTime; }
float EngineServiceRuntime::unscaledTime() const { return Time::unscaledTime; }
float EngineServiceRuntime::fixedTime() const { return Time::fixedTime; }
float EngineServiceRuntime::deltaTime() const { return Time::deltaTime; }
float EngineServiceRuntime::timeSinceLevelLoad() const { return Time::timeSinceLevelLoad; }
float EngineServiceRuntime::time() const { return Time::time; }
float EngineServiceRuntime::fixedUnscaledDeltaTime() const { return Time::fixedUnscaledDeltaTime; }
bool EngineServiceRuntime::inFixedTimeStep() const { return Time::inFixedTimeStep; }
// Counts mouse buttons too, because Input::SetMouseButton also records a button as a key code from
// Mouse0 upward.
bool EngineServiceRuntime::anyKey() const { return Input::anyKey(); }
// True for a new press even while another key is already held.
bool EngineServiceRuntime::anyKeyDown() const { return Input::anyKeyDown(); }
int EngineServiceRuntime::touchCount() const { return Input::touchCount(); }
Vector2 EngineServiceRuntime::mouseScrollDelta() const { return Input::mouseScrollDelta(); }
Vector3 EngineServiceRuntime::mousePosition() const { return Input::mousePosition(); }
// For key axes this is the eased value, for example 0.06 on "Horizontal" after one 0.02 s frame
// with D held, while GetAxisRaw gives 1 at once. An unknown name throws std::invalid_argument from
// Input.
float EngineServiceRuntime::GetAxis(std::string_view n) const { return Input::GetAxis(n); }
float EngineServiceRuntime::GetAxisRaw(std::string_view n) const { return Input::GetAxisRaw(n); }
bool EngineServiceRuntime::GetButton(std::string_view n) const { return Input::GetButton(n); }
bool EngineServiceRuntime::GetButtonDown(std::string_view n) const { return Input::GetButtonDown(n); }
bool EngineServiceRuntime::GetButtonUp(std::string_view n) const { return Input::GetButtonUp(n); }
bool EngineServiceRuntime::GetKey(KeyCode k) const { return Input::GetKey(k); }
bool EngineServiceRuntime::GetKeyDown(KeyCode k) const { return Input::GetKeyDown(k); }
bool EngineServiceRuntime::GetKeyUp(KeyCode k) const { return Input::GetKeyUp(k); }
// A button outside 0 to 6 gives false rather than an error.
bool EngineServiceRuntime::GetMouseButton(int b) const { return Input::GetMouseButton(b); }
bool EngineServiceRuntime::GetMouseButtonDown(int b) const { return Input::GetMouseButtonDown(b); }
bool EngineServiceRuntime::GetMouseButtonUp(int b) const { return Input::GetMouseButtonUp(b); }
// Throws std::out_of_range unless i is from 0 to touchCount() - 1.
Touch EngineServiceRuntime::GetTouch(int i) const { return Input::GetTouch(i); }

}  // namespace engine
