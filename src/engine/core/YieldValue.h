#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/YieldInstruction.h"

namespace engine {

class Routine;
class RoutineHandle;
struct RoutineState;

// What a routine yields: a wait, a nested routine, a running routine to wait for, or any value
// (which waits one frame, and which the typed routine wrapper can read back).
class YieldValue {
 public:
  enum class Kind { NextFrame, EndOfFrame, Frames, Seconds, RealSeconds, Instruction, Nested, Handle, Value };

  YieldValue() = default;
  YieldValue(std::nullptr_t) {}  // NOLINT
  YieldValue(WaitForEndOfFrame) : kind_(Kind::EndOfFrame) {}  // NOLINT
  YieldValue(WaitFrames w) : kind_(Kind::Frames), frames_(w.count) {}  // NOLINT
  YieldValue(WaitForSeconds w) : kind_(Kind::Seconds), seconds_(w.seconds) {}  // NOLINT
  YieldValue(WaitForSecondsRealtime w) : kind_(Kind::RealSeconds), seconds_(w.seconds) {}  // NOLINT
  YieldValue(std::shared_ptr<YieldInstruction> instruction)  // NOLINT
      : kind_(instruction ? Kind::Instruction : Kind::NextFrame), instruction_(std::move(instruction)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<YieldInstruction, T>>>
  YieldValue(std::shared_ptr<T> instruction)  // NOLINT
      : YieldValue(std::shared_ptr<YieldInstruction>(std::move(instruction))) {}
  YieldValue(Routine&& nested);  // NOLINT
  YieldValue(const RoutineHandle& handle);  // NOLINT

  // Any other value: waits one frame and can be read back with As<T>().
  template <class T>
  [[nodiscard]] static YieldValue Of(T value) {
    YieldValue v;
    v.kind_ = Kind::Value;
    v.value_ = std::move(value);
    return v;
  }

  [[nodiscard]] Kind kind() const { return kind_; }
  [[nodiscard]] int frames() const { return frames_; }
  [[nodiscard]] float seconds() const { return seconds_; }
  [[nodiscard]] const std::shared_ptr<YieldInstruction>& instruction() const { return instruction_; }
  [[nodiscard]] const std::shared_ptr<Routine>& nested() const { return nested_; }
  [[nodiscard]] const std::shared_ptr<RoutineState>& handle() const { return handle_; }
  [[nodiscard]] const std::any& value() const { return value_; }
  [[nodiscard]] bool isNull() const { return kind_ == Kind::NextFrame; }
  // The value when it was yielded with exactly type T (a derived type does not count).
  template <class T>
  [[nodiscard]] const T* As() const {
    return kind_ == Kind::Value ? std::any_cast<T>(&value_) : nullptr;
  }

 private:
  Kind kind_ = Kind::NextFrame;
  int frames_ = 0;
  float seconds_ = 0.0f;
  std::shared_ptr<YieldInstruction> instruction_;
  std::shared_ptr<Routine> nested_;
  std::shared_ptr<RoutineState> handle_;
  std::any value_;
};

}  // namespace engine
