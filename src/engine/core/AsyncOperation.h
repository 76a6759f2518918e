#pragma once

#include <functional>
#include <string>

namespace engine {

// Progress of an asynchronous scene load. Activation can be held back: progress stops at 0.9
// until allowSceneActivation is true; the scene is then swapped in at the end of a frame.
class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Run once when the load has finished.
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  int framesWaited_ = 0;
};

}  // namespace engine
