/*
 * Runs the state machine that a shared AnimatorController describes, with the current state, clock
 * and parameter values kept per animator. Update feeds the frame time to Step, which enters the
 * default state if none is current, advances the clock, shows the clip's frame and calls the
 * update behaviours before it looks for a state change. ChangeState runs the exit callbacks of the
 * old state before the new one is entered. A Play made inside a callback is parked in pendingPlay_
 * for Step to carry out.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
const std::vector<std::unique_ptr<StateMachineBehaviour>> kNoBehaviours;
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  behaviours_.clear();
  current_ = -1;
  pendingPlay_.reset();
  Reset();
  if (!controller_) return;
  // Builds one list per state in the controller's order, even for a state without behaviours,
  // because behaviours_ is indexed by state index.
  for (const auto& state : controller_->states()) {
    auto& list = behaviours_.emplace_back();
    for (const auto& make : state.behaviours) list.push_back(make());
  }
}

// Runs no exit callbacks; the next Step enters the default state again.
void Animator::Reset() {
  parameters_.clear();
  if (controller_) parameters_ = controller_->parameters();
  current_ = -1;
  time_ = 0.0f;
  lastFrame_ = -1;
}

void Animator::SetInteger(const std::string& name, int value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Debug::LogWarning("Parameter '" + name + "' does not exist.", this);
    return;
  }
  it->second = value;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() ? it->second : 0;
}

const AnimatorState& Animator::State(int index) const { return controller_->states()[static_cast<size_t>(index)]; }

const std::vector<std::unique_ptr<StateMachineBehaviour>>& Animator::behaviours(const std::string& stateName) const {
  int index = controller_ ? controller_->StateIndex(stateName) : -1;
  return index >= 0 ? behaviours_[static_cast<size_t>(index)] : kNoBehaviours;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (current_ < 0) return info;
  const AnimatorState& s = State(current_);
  info.name = s.name;
  // A state without a usable clip counts as one second long, which keeps the division below
  // defined. 6 frames at 12 per second last 0.5, so a time_ of 0.75 gives a normalizedTime of 1.5.
  info.length = s.clip && s.clip->length() > 0.0f ? s.clip->length() : 1.0f;
  info.normalizedTime = time_ / info.length;
  info.speed = s.speed;
  info.loop = !s.clip || s.clip->wrapMode == WrapMode::Loop;
  return info;
}

template <class F>
void Animator::ForEachBehaviour(F&& call) {
  if (current_ < 0) return;
  ++callbackDepth_;
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  for (auto& b : behaviours_[static_cast<size_t>(current_)]) {
    // Catching here lets the remaining behaviours run and callbackDepth_ come back down; a depth
    // stuck above zero would make every later Play wait.
    try {
      call(*b, info);
    } catch (...) {
      Debug::LogException(std::current_exception(), this);
    }
  }
  --callbackDepth_;
}

void Animator::Enter(int state, float normalizedTime) {
  current_ = state;
  // The length comes from the new state, so current_ must be set first.
  time_ = normalizedTime * GetCurrentAnimatorStateInfo().length;
  // Makes ApplyFrame show the frame even if the old state ended on the same number.
  lastFrame_ = -1;
  ApplyFrame();
  ForEachBehaviour([this](StateMachineBehaviour& b, const AnimatorStateInfo& info) { b.OnStateEnter(*this, info, 0); });
}

void Animator::Exit() {
  ForEachBehaviour([this](StateMachineBehaviour& b, const AnimatorStateInfo& info) { b.OnStateExit(*this, info, 0); });
}

void Animator::ChangeState(int state, float normalizedTime) {
  if (current_ >= 0) Exit();
  Enter(state, normalizedTime);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  int index = controller_ ? controller_->StateIndex(stateName) : -1;
  if (index < 0) {
    Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found.", this);
    return;
  }
  // From inside a behaviour the jump waits until the callbacks of this step are done.
  if (callbackDepth_ > 0) {
    pendingPlay_ = std::make_pair(index, normalizedTime);
    return;
  }
  ChangeState(index, normalizedTime);
}

void Animator::ApplyFrame() {
  const AnimatorState& s = State(current_);
  if (!s.clip || !s.clip->apply) return;
  int frame = s.clip->FrameAt(time_);
  if (frame == lastFrame_) return;
  // Recorded before the call, so an apply that throws is not repeated until the frame number
  // changes.
  lastFrame_ = frame;
  try {
    s.clip->apply(gameObject(), frame);
  } catch (...) {
    Debug::LogException(std::current_exception(), this);
  }
}

int Animator::FindTransition() const {
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  // normalizedTime keeps growing past 1, so an exit time of 2 means two full cycles. A missing
  // parameter fails its condition; a transition with neither conditions nor exit time passes at
  // once.
  auto passes = [&](const AnimatorTransition& t) {
    if (t.exitTime && info.normalizedTime < *t.exitTime) return false;
    for (const auto& c : t.conditions) {
      auto it = parameters_.find(c.parameter);
      if (it == parameters_.end() || !c.Holds(it->second)) return false;
    }
    return true;
  };
  // Any-state transitions win over the state's own, and within each list the first that passes is
  // taken.
  for (const auto& t : controller_->anyStateTransitions()) {
    int to = controller_->StateIndex(t.destination);
    if (to < 0 || (to == current_ && !t.canTransitionToSelf)) continue;
    if (passes(t)) return to;
  }
  for (const auto& t : State(current_).transitions) {
    int to = controller_->StateIndex(t.destination);
    if (to >= 0 && passes(t)) return to;
  }
  return -1;
}

void Animator::Step(float seconds) {
  if (!controller_ || controller_->states().empty()) return;
  if (current_ < 0) Enter(controller_->defaultState(), 0.0f);
  if (current_ < 0) return;
  time_ += seconds * speed * State(current_).speed;
  ApplyFrame();
  ForEachBehaviour([this](StateMachineBehaviour& b, const AnimatorStateInfo& info) { b.OnStateUpdate(*this, info, 0); });
  // A parked Play beats the transitions, which are not tested in this step.
  if (pendingPlay_) {
    auto [state, at] = *pendingPlay_;
    pendingPlay_.reset();
    ChangeState(state, at);
    return;
  }
  int next = FindTransition();
  if (next >= 0) ChangeState(next, 0.0f);
  // The exit and enter callbacks of the transition may have called Play as well.
  if (pendingPlay_) {
    auto [state, at] = *pendingPlay_;
    pendingPlay_.reset();
    ChangeState(state, at);
  }
}

void Animator::Update() {
  Step(updateMode == UpdateMode::UnscaledTime ? EngineService::unscaledDeltaTime() : EngineService::deltaTime());
}

void Animator::OnDisable() {
  if (!keepAnimatorStateOnDisable) Reset();
}

}  // namespace engine
