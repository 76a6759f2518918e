#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a controller's states on its object: integer parameters choose transitions, state
// behaviours hear enter, update and exit, and the current state's frame clip is shown. Advances
// once per frame in Update by the facade's frame time.
class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  Animator();
  ~Animator() override;
  // Its state behaviours are owned one by one: an animator is not copied.
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  void set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
  [[nodiscard]] const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

  // Unknown parameters are reported and ignored.
  void SetInteger(const std::string& name, int value);
  [[nodiscard]] int GetInteger(const std::string& name) const;
  [[nodiscard]] bool HasParameter(const std::string& name) const { return parameters_.contains(name); }

  // Jumps to a state now (its behaviours hear exit and enter), at a normalized time.
  void Play(const std::string& stateName, float normalizedTime = 0.0f);
  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  [[nodiscard]] bool hasState() const { return current_ >= 0; }
  // The behaviours of a state, for tests and tools.
  [[nodiscard]] const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours(const std::string& stateName) const;

  float speed = 1.0f;
  UpdateMode updateMode = UpdateMode::Normal;
  // When false, a disabled animator forgets its state and parameters.
  bool keepAnimatorStateOnDisable = false;

  // One step of `seconds` (Update calls this with the frame time).
  void Step(float seconds);

  void Update() override;
  void OnDisable() override;

 private:
  [[nodiscard]] const AnimatorState& State(int index) const;
  [[nodiscard]] int FindTransition() const;
  void Enter(int state, float normalizedTime);
  void Exit();
  void ChangeState(int state, float normalizedTime);
  void ApplyFrame();
  void Reset();
  template <class F>
  void ForEachBehaviour(F&& call);

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, int> parameters_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
  int current_ = -1;
  float time_ = 0.0f;
  int lastFrame_ = -1;
  int callbackDepth_ = 0;
  std::optional<std::pair<int, float>> pendingPlay_;
};

}  // namespace engine
