#pragma once

namespace engine {

// The instance a static facade forwards to: the one its owner installed (the application object,
// or a test fixture that wants a fresh one), else one made on first use. Main thread only.
template <class T>
class Instance {
 public:
  [[nodiscard]] static T& Get() { return installed_ != nullptr ? *installed_ : Default(); }

  // Owns a fresh T and installs it while alive; the one installed before comes back afterwards.
  class Scope {
   public:
    Scope() : previous_(installed_) { installed_ = &value_; }
    ~Scope() { installed_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    [[nodiscard]] T& get() { return value_; }

   private:
    T value_;
    T* previous_;
  };

 private:
  static T& Default() {
    static T value;
    return value;
  }
  static inline T* installed_ = nullptr;
};

}  // namespace engine
