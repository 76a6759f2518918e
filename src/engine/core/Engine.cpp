/*
 * Owns the two scenes and drives what lives in them: Step gathers input, advances the clock, runs
 * behaviours, routines and hooks, draws, and then handles queued destroys and a pending scene
 * change. Objects wait in lists of Ref handles, and each pass looks a handle up just before use
 * because earlier calls may have destroyed its object. Hooks, scene builders and scene callbacks
 * run under a catch that logs, so one failure does not end the frame. One engine exists at a time,
 * reached through a static pointer.
 */
#include "engine/core/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
double SteadySeconds() {
  using namespace std::chrono;
  // Kept as double: at 1,000,000 seconds a float moves in steps of 0.0625 s, longer than a frame
  // at 60 Hz. Callers subtract two readings before narrowing to float.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  // Checked before any shared state is touched, so a second engine throws and leaves the running
  // one's clock and input as they were.
  if (current_ != nullptr) throw std::logic_error("Only one Engine can run at a time");
  current_ = this;
  Time::Reset();
  Input::Reset();
  Application::Reset();
  active_ = std::make_unique<Scene>("Untitled", nextSceneHandle_++);
  active_->loaded_ = true;
  keep_ = std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++);
  keep_->loaded_ = true;
  if (options_.video == VideoMode::Window) {
    window_ = std::make_unique<Window>(options_.title, options_.width, options_.height, options_.vsync);
    options_.sdlInput = true;
  }
  // Read last, so the time spent opening the window does not count in Now().
  startSeconds_ = SteadySeconds();
  lastFrameSeconds_ = startSeconds_;
}

Engine::~Engine() {
  // Objects go first, while routines, modules, the window and current_ are still there for their
  // teardown code. Modules then go newest first: one requested inside another's constructor was
  // stored earlier, so it outlives its user.
  DestroyScene(*active_);
  DestroyScene(*keep_);
  routines_.Clear();
  behaviours_.clear();
  active_.reset();
  keep_.reset();
  while (!modules_.empty()) modules_.pop_back();
  window_.reset();
  current_ = nullptr;
}

Engine& Engine::Instance() {
  if (current_ == nullptr) throw std::logic_error("No Engine is running");
  return *current_;
}

float Engine::Now() const { return static_cast<float>(SteadySeconds() - startSeconds_); }

void Engine::Step() {
  // 1. Input and clock.
  double now = SteadySeconds();
  float measured = static_cast<float>(now - lastFrameSeconds_);
  lastFrameSeconds_ = now;
  // The first frame has no previous frame to measure from, only construction, so it takes a
  // sixtieth of a second. A fixedDeltaTime overrides both: with 0.02 set, each frame gets 0.02
  // however long it really took.
  float dt = options_.fixedDeltaTime.value_or(frame_ == 0 ? 1.0f / 60.0f : measured);
  ++frame_;
  Time::BeginFrame(dt, Now());
  if (options_.sdlInput) SdlInput::Gather(window_.get(), Time::unscaledDeltaTime);

  // 2. The input module.
  RunHooks(FrameHook::InputModule);

  // 3. Start, Update, routines.
  UpdateBehaviours();
  routines_.Process(RoutineRunner::Phase::Update, frame_);

  // 4. LateUpdate, tweens, end-of-frame routines.
  LateUpdateBehaviours();
  RunHooks(FrameHook::AfterLateUpdate);
  routines_.Process(RoutineRunner::Phase::EndOfFrame, frame_);

  // 5. Layout and render.
  RunHooks(FrameHook::Layout);
  if (window_) window_->Clear(clearColor);
  RunHooks(FrameHook::Render);
  ++Time::renderedFrameCount;
  // Saved after the Render hooks have drawn and before Present. A request made in a Layout hook
  // still catches this frame; one made in an EndOfFrame hook waits for the next.
  if (window_ && pendingScreenshot_) {
    window_->SavePng(*pendingScreenshot_);
    pendingScreenshot_.reset();
  }
  if (window_) window_->Present();
  RunHooks(FrameHook::EndOfFrame);

  // 6. Deferred destroys and scene activation.
  ProcessDestroys();
  ProcessSceneLoad();
}

int Engine::Run(std::optional<int> frames) {
  int done = 0;
  while (!Application::isQuitting()) {
    // Tested before stepping, so a limit of 0 runs no frame. A quit requested during a frame lets
    // that frame finish.
    if (frames && done >= *frames) break;
    Step();
    ++done;
  }
  return 0;
}

bool Engine::SaveScreenshot(const std::filesystem::path& file) {
  if (!window_) return false;
  pendingScreenshot_ = file;
  return true;
}

void Engine::RegisterBehaviour(Component* c) { behaviours_.emplace_back(c); }

void Engine::QueueWake(Component* c) { pendingWake_.emplace_back(c); }

void Engine::EndConstruction() {
  // Constructions nest, and only the outermost end wakes components, so they wake once the whole
  // group has been built.
  if (--constructionDepth_ > 0) return;
  // Moved out first, because waking can start another construction that fills pendingWake_ and
  // drains it in its own EndConstruction.
  auto pending = std::move(pendingWake_);
  pendingWake_.clear();
  for (auto& ref : pending) {
    // The handle is looked up again after this call, since waking a component can destroy it.
    if (Component* c = ref.get()) Lifecycle::Wake(*c);
    // Most components built in a construction are never held by a handle again.
    if (Component* c = ref.get()) {
      ref.reset();
      c->ShedUnsharedLifeToken();
    }
  }
}

void Engine::QueueDestroy(Object* object, float delay) {
  // A delayed destroy is only noted with its due time: a delay of 2 asked for at time 10 is due in
  // the first frame whose Time::time is 12 or more. The destroyQueued_ flags are set just for
  // immediate requests.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(object), Time::time + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) go->destroyQueued_ = true;
  if (auto* c = dynamic_cast<Component*>(object)) c->destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::UpdateBehaviours() {
  // The count is fixed for both loops, so a behaviour registered during them waits for the next
  // frame. Indexing is needed because RegisterBehaviour may reallocate the vector; entries are
  // removed only in ProcessDestroys, so the count stays valid.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Component* c = behaviours_[i].get()) Lifecycle::Start(*c);
  }
  for (size_t i = 0; i < count; ++i) {
    if (Component* c = behaviours_[i].get()) Lifecycle::Update(*c);
  }
}

void Engine::LateUpdateBehaviours() {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Component* c = behaviours_[i].get()) Lifecycle::LateUpdate(*c);
  }
}

int Engine::AddHook(FrameHook hook, std::function<void()> callback) {
  int id = nextHookId_++;
  hooks_.emplace(id, std::make_pair(hook, std::move(callback)));
  return id;
}

void Engine::RemoveHook(int id) { hooks_.erase(id); }

void Engine::RunHooks(FrameHook hook) {
  // The callbacks are copied before the first one runs, so a hook may add or remove hooks. One
  // removed during the pass still runs this time. Ids grow, so the map order is the order of
  // registration.
  std::vector<std::function<void()>> calls;
  for (auto& [id, entry] : hooks_) {
    if (entry.first == hook) calls.push_back(entry.second);
  }
  for (auto& call : calls) {
    try {
      call();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void Engine::ProcessDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (Time::time >= it->at) {
      // An object that died before its time was up is simply dropped.
      if (Object* o = it->object.get()) destroyQueue_.emplace_back(o);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may queue more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue) {
      if (Object* o = ref.get()) Object::DestroyImmediate(o);
    }
  }
  // Dead handles are swept here, after the frame's update loops, which rely on stable indices.
  std::erase_if(behaviours_, [](const Ref<Component>& r) { return !r.alive(); });
}

void Engine::ForEachLoadedScene(const std::function<void(Scene&)>& visit) const {
  // The active scene comes first, so lookups that keep the first match prefer it to the kept
  // scene.
  visit(*active_);
  visit(*keep_);
}

void Engine::DestroyScene(Scene& scene) {
  // The list is read afresh on each turn, because destroying a root can change it. A root that is
  // already dead is only popped.
  while (!scene.roots_.empty()) {
    GameObject* root = scene.roots_.back().get();
    if (root->alive()) {
      Lifecycle::DestroyNow(*root);
    } else {
      scene.roots_.pop_back();
    }
  }
}

void Engine::RegisterScene(const std::string& name, SceneManager::Builder builder) { builders_[name] = std::move(builder); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  if (!builders_.contains(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
  // Only the latest request is held, so a second call before activation replaces the first.
  // Progress stays at 0.9 until the scene is activated, then becomes 1.
  pendingLoad_ = std::make_shared<AsyncOperation>(name);
  pendingLoad_->progress_ = 0.9f;
  return pendingLoad_;
}

void Engine::ProcessSceneLoad() {
  if (!pendingLoad_ || !pendingLoad_->allowSceneActivation) return;
  // Taken out before activation, so a load requested by the new scene's code or by completed is
  // kept for a later frame.
  auto op = std::move(pendingLoad_);
  pendingLoad_.reset();
  ActivateScene(op->sceneName());
  op->progress_ = 1.0f;
  op->done_ = true;
  if (op->completed) {
    try {
      op->completed(*op);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void Engine::ActivateScene(const std::string& name) {
  auto runCallbacks = [](const std::map<int, std::function<void(Scene&)>>& callbacks, Scene& scene) {
    // Iterating over a copy lets a callback remove itself or add others.
    auto copy = callbacks;
    for (auto& [id, cb] : copy) {
      try {
        cb(scene);
      } catch (...) {
        Debug::LogException(std::current_exception());
      }
    }
  };
  runCallbacks(beforeUnload_, *active_);
  DestroyScene(*active_);
  active_->loaded_ = false;
  active_ = std::make_unique<Scene>(name, nextSceneHandle_++);
  Time::levelLoadTime = Time::time;
  Time::timeSinceLevelLoad = 0.0f;
  {
    // The builder runs inside a construction, so components wake after the whole scene is laid
    // out. If it throws, the error is logged, EndConstruction still balances the depth, and what
    // was built so far stays as the active scene.
    BeginConstruction();
    try {
      builders_.at(name)(*active_);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    EndConstruction();
  }
  active_->loaded_ = true;
  runCallbacks(sceneLoaded_, *active_);
}

int Engine::AddBeforeUnload(std::function<void(Scene&)> callback) {
  // Both callback maps draw on one counter, so an id from one is never in use in the other.
  int id = nextCallbackId_++;
  beforeUnload_.emplace(id, std::move(callback));
  return id;
}
void Engine::RemoveBeforeUnload(int id) { beforeUnload_.erase(id); }
int Engine::AddSceneLoaded(std::function<void(Scene&)> callback) {
  int id = nextCallbackId_++;
  sceneLoaded_.emplace(id, std::move(callback));
  return id;
}
void Engine::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

void DontDestroyOnLoad(GameObject* object) { Engine::Instance().KeepAlive(object); }

void Engine::KeepAlive(GameObject* object) {
  if (object == nullptr || !object->alive()) return;
  if (object->transform().parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Scene* from = object->scene();
  Scene& to = *keep_;
  if (from == &to) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == object; });
  if (it == roots.end()) return;
  // Ownership moves to the kept scene before the emptied slot is erased, so the object is not
  // deleted on the way.
  to.roots_.push_back(std::move(*it));
  roots.erase(it);
  object->ForEachInHierarchy([&](GameObject& o) { o.scene_ = &to; });
}

}  // namespace engine
