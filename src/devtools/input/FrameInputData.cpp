/*
 * Holds the behaviour of one recorded frame: cached key queries, filling from the engine clock,
 * text dumps, and a binary record that Write produces and Read takes back. The record carries no
 * field tags, so Write and Read must name the same fields in the same order and with the same
 * widths; a change to one needs the same change in the other. The fixed values come first, then
 * five maps and the touches, each behind a count. A count of 0 stands for both absent and empty,
 * so an empty collection comes back as absent. States, touch phases and time steps are checked
 * while reading, and a bad one throws InputFramesFileException.
 */
#include "devtools/input/FrameInputData.h"

#include <fmt/format.h>

#include <cmath>

#include "devtools/input/InputFramesFileException.h"
#include "devtools/input/InputFramesReader.h"
#include "devtools/input/InputFramesWriter.h"
#include "engine/core/Time.h"

namespace melodeck {

namespace {

// The switch has no default branch, so a compiler can warn when a phase is added and not named
// here. The last return serves values outside the enumeration.
std::string_view PhaseName(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began: return "Began";
    case engine::TouchPhase::Moved: return "Moved";
    case engine::TouchPhase::Stationary: return "Stationary";
    case engine::TouchPhase::Ended: return "Ended";
    case engine::TouchPhase::Canceled: return "Canceled";
  }
  return "Unknown";
}

// Rounds to two decimals for reading, so 12.346 shows as 12.35 and the exact value can't be
// recovered from a dump.
std::string Vec(engine::Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string Vec(engine::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

std::string_view ShortState(PressedState state) {
  switch (state) {
    case PressedState::Down: return "d";
    case PressedState::Up: return "u";
    case PressedState::Pressed: return "p";
    case PressedState::None: break;
  }
  return "";
}

// Both ends are allowed: with last = 3, the values 0 and 3 pass while -1 and 4 throw. Callers cast
// the result to an enumeration, so the check has to come before the cast.
int32_t ReadInRange(InputFramesReader& reader, const char* field, int32_t last) {
  const int32_t value = reader.ReadInt32(field);
  if (value < 0 || value > last) {
    throw InputFramesFileException("Bad recorded input: " + std::string(field) + " " + std::to_string(value) + " is not one of 0 to " +
                                   std::to_string(last));
  }
  return value;
}

// A time step: finite and not negative, so what replays it stays in range.
float ReadDeltaTime(InputFramesReader& reader, const char* field) {
  const float value = reader.ReadFloat(field);
  // The finite check is needed as well as the sign check, because a NaN compares false with 0 and
  // would pass the second test alone.
  if (!std::isfinite(value) || value < 0) {
    throw InputFramesFileException("Bad recorded input: " + std::string(field) + " " + fmt::format("{}", value) +
                                   " is no time step");
  }
  return value;
}

// Takes Pressed as the highest state. A state added with a larger value would be written by Write
// but refused here until this bound is raised.
PressedState ReadState(InputFramesReader& reader, const char* field) {
  return static_cast<PressedState>(ReadInRange(reader, field, static_cast<int32_t>(PressedState::Pressed)));
}

// An absent map writes the same single 0 as an empty one. Entries go out in the map's key order,
// so equal maps give equal bytes.
template <class Map, class WriteKey, class WriteValue>
void WriteMap(InputFramesWriter& writer, const std::optional<Map>& map, WriteKey writeKey, WriteValue writeValue) {
  if (!map) {
    writer.WriteInt32(0);
    return;
  }
  writer.WriteInt32(static_cast<int32_t>(map->size()));
  for (const auto& [key, value] : *map) {
    writeKey(key);
    writeValue(value);
  }
}

// Reads back what WriteMap wrote, with readEntry consuming exactly one key and one value per call.
// minEntrySize has to be the size of the smallest entry possible, not of a typical one, since
// short entries are valid too.
template <class Map, class ReadEntry>
std::optional<Map> ReadMap(InputFramesReader& reader, const char* field, size_t minEntrySize, ReadEntry readEntry) {
  const int32_t count = reader.ReadCount(field, minEntrySize);
  if (count == 0) return std::nullopt;
  Map map;
  for (int32_t i = 0; i < count; ++i) {
    auto [key, value] = readEntry();
    // When a key is repeated the last entry wins, so the map may end up with fewer entries than
    // count.
    map.insert_or_assign(std::move(key), value);
  }
  return map;
}

}  // namespace

// A key in state Up does not count as held, and a frame without a key map answers false. Code that
// edits Keys after the first call must call ResetCache, or the old answer stays.
bool FrameInputData::anyKey() const {
  if (!anyKey_) {
    bool held = false;
    if (Keys) {
      for (const auto& [key, state] : *Keys) held = held || state == PressedState::Down || state == PressedState::Pressed;
    }
    anyKey_ = held;
  }
  return *anyKey_;
}

// Down gives true, but one Pressed key overrides it; Up and None have no effect. With one key Down
// and another Up the answer is true; with one Down and another Pressed it is false, whichever
// comes first in the map.
bool FrameInputData::anyKeyDown() const {
  if (!anyKeyDown_) {
    std::optional<bool> value;
    if (Keys) {
      for (const auto& [key, state] : *Keys) {
        if (state == PressedState::Down) {
          value = true;
        } else if (state == PressedState::Pressed) {
          value = false;
          // Stopping here keeps a Down key later in the map from turning the answer back to true.
          break;
        }
      }
    }
    anyKeyDown_ = value.value_or(false);
  }
  return *anyKeyDown_;
}

// Both answers derive from Keys, so they are dropped together.
void FrameInputData::ResetCache() {
  anyKey_.reset();
  anyKeyDown_.reset();
}

// A default frame has no maps at all. With them in place, actions that edit the frame can insert
// entries without first creating the map.
FrameInputData FrameInputData::GetInitializedFrame() {
  FrameInputData frame;
  frame.Axis.emplace();
  frame.AxisRaw.emplace();
  frame.Buttons.emplace();
  frame.Keys.emplace();
  frame.MouseButtons.emplace();
  return frame;
}

// Leaves the mouse values, maps and touches as they are, so it can be applied to a frame whose
// input is already filled in.
void FrameInputData::FillWithTime(FrameInputData& frame) {
  using engine::Time;
  frame.realtimeSinceStartup = Time::realtimeSinceStartup;
  frame.renderedFrameCount = Time::renderedFrameCount;
  frame.frameCount = Time::frameCount;
  frame.timeScale = Time::timeScale;
  frame.maximumParticleDeltaTime = Time::maximumParticleDeltaTime;
  frame.smoothDeltaTime = Time::smoothDeltaTime;
  frame.maximumDeltaTime = Time::maximumDeltaTime;
  frame.captureFramerate = Time::captureFramerate;
  frame.fixedDeltaTime = Time::fixedDeltaTime;
  frame.unscaledDeltaTime = Time::unscaledDeltaTime;
  frame.fixedUnscaledTime = Time::fixedUnscaledTime;
  frame.unscaledTime = Time::unscaledTime;
  frame.fixedTime = Time::fixedTime;
  frame.deltaTime = Time::deltaTime;
  frame.timeSinceLevelLoad = Time::timeSinceLevelLoad;
  frame.time = Time::time;
  frame.fixedUnscaledDeltaTime = Time::fixedUnscaledDeltaTime;
  frame.inFixedTimeStep = Time::inFixedTimeStep;
}

FrameInputData FrameInputData::Clone(const FrameInputData& other) {
  FrameInputData copy = other;
  // The assignment also copies the cached answers. Without this reset, a copy whose keys are then
  // edited would go on answering for the original's keys.
  copy.ResetCache();
  return copy;
}

std::string FrameInputData::ToString() const {
  std::string s = "InputFrameData:\n";
  s += fmt::format("deltaTime: {}, time: {}, frameCount: {}\n", deltaTime, time, frameCount);
  // These two calls fill the cache, so dumping a frame and then editing its Keys needs a
  // ResetCache in between.
  if (anyKey()) s += "anyKey: True\n";
  if (anyKeyDown()) s += "anyKeyDown: True\n";
  if (mouseScrollDelta.x != 0 || mouseScrollDelta.y != 0) s += "mouseScrollDelta: " + Vec(mouseScrollDelta) + "\n";
  s += "mousePosition: " + Vec(mousePosition) + "\n";
  auto axes = [&s](const char* name, const std::optional<AxisMap>& map) {
    // Absent and empty maps are both left out, so the dump does not tell them apart.
    if (!map || map->empty()) return;
    s += fmt::format("{}: {}\n", name, map->size());
    for (const auto& [axis, value] : *map) s += fmt::format("    [{}, {}]\n", axis, value);
  };
  axes("Axis", Axis);
  axes("AxisRaw", AxisRaw);
  if (Buttons && !Buttons->empty()) {
    s += fmt::format("Buttons: {}\n", Buttons->size());
    for (const auto& [button, state] : *Buttons) s += fmt::format("    [{}, {}]\n", button, EnumName(state));
  }
  if (Keys && !Keys->empty()) {
    s += fmt::format("Keys: {}\n", Keys->size());
    for (const auto& [key, state] : *Keys) s += fmt::format("    [{}, {}]\n", engine::KeyCodeName(key), EnumName(state));
  }
  if (MouseButtons && !MouseButtons->empty()) {
    s += fmt::format("MouseButtons: {}\n", MouseButtons->size());
    for (const auto& [button, state] : *MouseButtons) s += fmt::format("    [{}, {}]\n", button, EnumName(state));
  }
  if (Touches && !Touches->empty()) {
    s += fmt::format("Touches: {}\n", Touches->size());
    for (const engine::Touch& t : *Touches) {
      s += ">>>\n";
      s += fmt::format("    fingerId: {}\n", t.fingerId);
      s += "    position: " + Vec(t.position) + ", rawPosition: " + Vec(t.rawPosition) + ", deltaPosition: " +
           Vec(t.deltaPosition) + "\n";
      s += fmt::format("    deltaTime: {}, tapCount: {}, phase: {}\n", t.deltaTime, t.tapCount, PhaseName(t.phase));
    }
  }
  return s;
}

// Leaves out the z of the mouse position, and does not call the cached queries, so unlike ToString
// it has no effect on later answers.
std::string FrameInputData::ToStringOneLine() const {
  std::string s = fmt::format("f:{}, p:{}", frameCount, Vec(engine::Vector2{mousePosition.x, mousePosition.y}));
  if (Keys && !Keys->empty()) {
    s += ", k:";
    for (const auto& [key, state] : *Keys) s += fmt::format("[{},{}]", engine::KeyCodeName(key), ShortState(state));
  }
  return s;
}

// The fixed part is 17 four-byte numbers, a one-byte flag and five floats for scroll and position:
// 68 + 1 + 20 = 89 bytes, which is kFixedRecordSize. Six four-byte counts follow even when there
// is nothing to count, giving 113 bytes for an empty record. Adding a field means updating these
// constants and Read together.
void FrameInputData::Write(InputFramesWriter& w) const {
  w.WriteFloat(realtimeSinceStartup);
  w.WriteInt32(renderedFrameCount);
  w.WriteInt32(frameCount);
  w.WriteFloat(timeScale);
  w.WriteFloat(maximumParticleDeltaTime);
  w.WriteFloat(smoothDeltaTime);
  w.WriteFloat(maximumDeltaTime);
  w.WriteInt32(captureFramerate);
  w.WriteFloat(fixedDeltaTime);
  w.WriteFloat(unscaledDeltaTime);
  w.WriteFloat(fixedUnscaledTime);
  w.WriteFloat(unscaledTime);
  w.WriteFloat(fixedTime);
  w.WriteFloat(deltaTime);
  w.WriteFloat(timeSinceLevelLoad);
  w.WriteFloat(time);
  w.WriteFloat(fixedUnscaledDeltaTime);
  w.WriteBool(inFixedTimeStep);
  w.WriteFloat(mouseScrollDelta.x);
  w.WriteFloat(mouseScrollDelta.y);
  w.WriteFloat(mousePosition.x);
  w.WriteFloat(mousePosition.y);
  w.WriteFloat(mousePosition.z);
  auto text = [&w](const std::string& name) { w.WriteString(name); };
  auto number = [&w](float value) { w.WriteFloat(value); };
  // States are stored by their numeric value, as are key codes and touch phases, so renumbering an
  // enumeration changes what existing recordings mean.
  auto state = [&w](PressedState s) { w.WriteInt32(static_cast<int32_t>(s)); };
  WriteMap(w, Axis, text, number);
  WriteMap(w, AxisRaw, text, number);
  WriteMap(w, Buttons, text, state);
  WriteMap(w, Keys, [&w](engine::KeyCode key) { w.WriteInt32(static_cast<int32_t>(key)); }, state);
  WriteMap(w, MouseButtons, [&w](int32_t button) { w.WriteInt32(button); }, state);
  // Absent touches still write their count, because Read expects one at the end of each record.
  if (!Touches) {
    w.WriteInt32(0);
    return;
  }
  w.WriteInt32(static_cast<int32_t>(Touches->size()));
  // Ten four-byte values per touch make the 40 bytes of kTouchRecordSize, which Read passes along
  // with the count. Other members of a touch are not stored.
  for (const engine::Touch& t : *Touches) {
    w.WriteInt32(t.fingerId);
    w.WriteFloat(t.position.x);
    w.WriteFloat(t.position.y);
    w.WriteFloat(t.rawPosition.x);
    w.WriteFloat(t.rawPosition.y);
    w.WriteFloat(t.deltaPosition.x);
    w.WriteFloat(t.deltaPosition.y);
    w.WriteFloat(t.deltaTime);
    w.WriteInt32(t.tapCount);
    w.WriteInt32(static_cast<int32_t>(t.phase));
  }
}

// Follows Write field by field. A bad value throws out of the function, so the caller gets no
// half-filled frame, but the reader has by then moved part way into the record. Spans of time go
// through ReadDeltaTime; points in time and timeScale are taken as read.
FrameInputData FrameInputData::Read(InputFramesReader& r) {
  FrameInputData f;
  f.realtimeSinceStartup = r.ReadFloat("realtimeSinceStartup");
  f.renderedFrameCount = r.ReadInt32("renderedFrameCount");
  f.frameCount = r.ReadInt32("frameCount");
  f.timeScale = r.ReadFloat("timeScale");
  f.maximumParticleDeltaTime = ReadDeltaTime(r, "maximumParticleDeltaTime");
  f.smoothDeltaTime = ReadDeltaTime(r, "smoothDeltaTime");
  f.maximumDeltaTime = ReadDeltaTime(r, "maximumDeltaTime");
  f.captureFramerate = r.ReadInt32("captureFramerate");
  f.fixedDeltaTime = ReadDeltaTime(r, "fixedDeltaTime");
  f.unscaledDeltaTime = ReadDeltaTime(r, "unscaledDeltaTime");
  f.fixedUnscaledTime = r.ReadFloat("fixedUnscaledTime");
  f.unscaledTime = r.ReadFloat("unscaledTime");
  f.fixedTime = r.ReadFloat("fixedTime");
  f.deltaTime = ReadDeltaTime(r, "deltaTime");
  f.timeSinceLevelLoad = r.ReadFloat("timeSinceLevelLoad");
  f.time = r.ReadFloat("time");
  f.fixedUnscaledDeltaTime = ReadDeltaTime(r, "fixedUnscaledDeltaTime");
  f.inFixedTimeStep = r.ReadBool("inFixedTimeStep");
  f.mouseScrollDelta.x = r.ReadFloat("mouseScrollDelta");
  f.mouseScrollDelta.y = r.ReadFloat("mouseScrollDelta");
  f.mousePosition.x = r.ReadFloat("mousePosition");
  f.mousePosition.y = r.ReadFloat("mousePosition");
  f.mousePosition.z = r.ReadFloat("mousePosition");
  // The smallest entries: a one-byte empty name and four bytes of value.
  f.Axis = ReadMap<AxisMap>(r, "Axis", 5, [&r] {
    // The name must be taken before the value, since Write puts it first.
    std::string name = r.ReadString("Axis name");
    return std::pair{std::move(name), r.ReadFloat("Axis value")};
  });
  f.AxisRaw = ReadMap<AxisMap>(r, "AxisRaw", 5, [&r] {
    std::string name = r.ReadString("AxisRaw name");
    return std::pair{std::move(name), r.ReadFloat("AxisRaw value")};
  });
  f.Buttons = ReadMap<ButtonMap>(r, "Buttons", 5, [&r] {
    std::string name = r.ReadString("Buttons name");
    return std::pair{std::move(name), ReadState(r, "Buttons state")};
  });
  // Keys and mouse buttons are numbers, not text: four bytes for the key and four for the state
  // give the entry size of 8.
  f.Keys = ReadMap<KeyMap>(r, "Keys", 8, [&r] {
    auto key = static_cast<engine::KeyCode>(r.ReadInt32("Keys key"));
    return std::pair{key, ReadState(r, "Keys state")};
  });
  f.MouseButtons = ReadMap<MouseButtonMap>(r, "MouseButtons", 8, [&r] {
    const int32_t button = r.ReadInt32("MouseButtons button");
    return std::pair{button, ReadState(r, "MouseButtons state")};
  });
  const int32_t touches = r.ReadCount("Touches", kTouchRecordSize);
  // With a count of 0, Touches stays absent, just as ReadMap does for the maps.
  if (touches > 0) {
    f.Touches.emplace(static_cast<size_t>(touches));
    for (engine::Touch& t : *f.Touches) {
      t = engine::Touch{};
      // The record holds no pressure, so this is set to 0 explicitly instead of keeping what a new
      // Touch starts with.
      t.maximumPossiblePressure = 0;
      t.fingerId = r.ReadInt32("touch fingerId");
      t.position.x = r.ReadFloat("touch position");
      t.position.y = r.ReadFloat("touch position");
      t.rawPosition.x = r.ReadFloat("touch rawPosition");
      t.rawPosition.y = r.ReadFloat("touch rawPosition");
      t.deltaPosition.x = r.ReadFloat("touch deltaPosition");
      t.deltaPosition.y = r.ReadFloat("touch deltaPosition");
      t.deltaTime = ReadDeltaTime(r, "touch deltaTime");
      t.tapCount = r.ReadInt32("touch tapCount");
      // Canceled serves as the highest phase allowed, so a phase added after it needs a new bound
      // here.
      t.phase = static_cast<engine::TouchPhase>(ReadInRange(r, "touch phase", static_cast<int32_t>(engine::TouchPhase::Canceled)));
    }
  }
  return f;
}

}  // namespace melodeck
