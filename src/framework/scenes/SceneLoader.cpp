/*
 * Changes scenes in one routine: a cover fades in, the old scene gives way to the new one, and the
 * cover fades out. LoadScene and CompleteLoadSceneAsync find the loader through instance_, set in
 * Awake, and hand over to StartChange, which starts Change. StartLoadSceneAsync can begin a load
 * early with activation held back, and the next Change takes that operation over. The loader's
 * object is active only during a change. KillTransition resets the tweens both at the end and when
 * a new change interrupts a running one.
 */
#include "framework/scenes/SceneLoader.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EngineService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/Language.h"
#include "functional/GraphicExtensions.h"

namespace melodeck {

using engine::EngineService;
using engine::Tweens;

namespace {

// Made outside the routine: a lambda inside a coroutine body must not capture its locals.
std::shared_ptr<engine::YieldInstruction> UntilDone(std::shared_ptr<engine::AsyncOperation> operation) {
  // The lambda holds its own shared_ptr, so the operation lives at least as long as the wait on
  // it.
  return std::make_shared<engine::WaitUntil>([operation] { return operation->isDone(); });
}

}  // namespace

// The object stays switched off until StartChange activates it.
void SceneLoader::Awake() {
  instance_ = this;
  gameObject().SetActive(false);
  Setup();
}

void SceneLoader::OnDestroy() {
  // Only the registered loader clears the reference; destroying an older one must not unregister
  // its successor.
  if (instance_.get() == this) instance_.reset();
}

// Makes cover and items transparent and prepares the paused sequence that shows the items: first a
// delay, then a fade to full alpha.
void SceneLoader::Setup() {
  if (backgroundImage) GraphicExtensions::SetAlpha(*backgroundImage, 0.0f);
  if (fadableLoadingItems) fadableLoadingItems->alpha = 0.0f;
  if (showLoadingItemsTween) showLoadingItemsTween->Kill();
  auto sequence = Tweens::NewSequence();
  sequence->AppendInterval(LoadingItemsDelay);
  if (fadableLoadingItems) {
    // The lambdas capture a copy of the Ref and test it at each step, so the tween does no harm if
    // the group is destroyed first.
    engine::Ref<engine::CanvasGroup> group = fadableLoadingItems;
    sequence->Append(Tweens::To<float>([group] { return group ? group->alpha : 0.0f; },
                                       [group](float a) {
                                         if (group) group->alpha = a;
                                       },
                                       1.0f, LoadingItemsFade));
  }
  // Without this the sequence would be gone once it had finished, but KillTransition rewinds it
  // and the next change plays it again.
  sequence->SetAutoKill(engine::AutoKill::Off);
  sequence->Pause();
  showLoadingItemsTween = sequence;
}

// A handle that is valid but done counts as no change.
bool SceneLoader::IsChanging() { return loadLevelRoutine.valid() && !loadLevelRoutine.isDone(); }

void SceneLoader::LoadScene(SceneId sceneId, bool isInstant, float fadeOut, float fadeIn) {
  LoadScene(SceneIdExtensions::ToSceneName(sceneId), isInstant, fadeOut, fadeIn);
}

void SceneLoader::LoadScene(const std::string& sceneName, bool isInstant, float fadeOut, float fadeIn) {
  SceneLoader* loader = instance_.get();
  if (loader == nullptr) throw std::logic_error("No SceneLoader exists to load '" + sceneName + "'");
  // An unknown scene would leave the screen covered: refuse it before anything changes.
  if (!engine::SceneManager::IsRegistered(sceneName)) throw std::invalid_argument("Scene '" + sceneName + "' is not registered");
  loader->StartChange(sceneName, isInstant, fadeOut, fadeIn);
}

void SceneLoader::StartLoadSceneAsync(SceneId sceneId) { StartLoadSceneAsync(SceneIdExtensions::ToSceneName(sceneId)); }

void SceneLoader::StartLoadSceneAsync(const std::string& sceneName) {
  asyncLoadLevelOperation = engine::SceneManager::LoadSceneAsync(sceneName);
  // Holds the finished load back until Change allows activation, which for a change with fades is
  // after the cover is opaque.
  asyncLoadLevelOperation->allowSceneActivation = false;
}

// Change uses the held-back operation itself when there is one; the name is then only passed
// along.
void SceneLoader::CompleteLoadSceneAsync(bool isInstant, float fadeOut, float fadeIn) {
  SceneLoader* loader = instance_.get();
  if (loader == nullptr) throw std::logic_error("No SceneLoader exists to complete a held-back load");
  std::string name = asyncLoadLevelOperation ? asyncLoadLevelOperation->sceneName() : std::string();
  loader->StartChange(name, isInstant, fadeOut, fadeIn);
}

void SceneLoader::StartChange(const std::string& sceneName, bool isInstant, float fadeOut, float fadeIn) {
  // A valid handle means an earlier change has not reached EndChange. Its routine is stopped
  // before its tweens are killed, so it cannot start new ones.
  if (loadLevelRoutine.valid()) {
    StopRoutine(loadLevelRoutine);
    KillTransition();
    loadLevelRoutine = engine::RoutineHandle();
  }
  if (loadingText) loadingText->set_enabled(Language::IsInitialized());
  // Activation comes before StartRoutine because the routine runs on this object. It also enables
  // the LoadingLabel below it, which refreshes its text.
  gameObject().SetActive(true);
  loadLevelRoutine = StartRoutine(Change(sceneName, isInstant, fadeOut, fadeIn));
}

engine::Routine SceneLoader::Change(std::string sceneName, bool isInstant, float fadeOut, float fadeIn) {
  if (!isInstant) co_yield OldSceneFadeOut(fadeOut);
  OnBeforeSceneUnload.Invoke();
  BeforeUnloadScene();

  // Moves the operation out of the shared slot, so a held-back load serves one change only.
  // Without one, a fresh load by name starts.
  std::shared_ptr<engine::AsyncOperation> operation = std::move(asyncLoadLevelOperation);
  asyncLoadLevelOperation.reset();
  if (operation) operation->allowSceneActivation = true;
  else operation = engine::SceneManager::LoadSceneAsync(sceneName);
  std::shared_ptr<engine::YieldInstruction> loaded = UntilDone(operation);
  co_yield loaded;

  // Pauses the loading items and unblocks input before the listeners run.
  AfterLoadScene();
  OnAfterSceneLoad.Invoke();
  if (isInstant) {
    EndChange();
    co_return;
  }
  // Gives the new scene SettleFrames frames under the cover before the fade reveals it.
  co_yield engine::WaitFrames{SettleFrames};
  co_yield NewSceneFadeIn(fadeIn);
  EndChange();
}

// Called from within Change itself, so the handle is dropped rather than the routine stopped. With
// the handle empty, IsChanging is false and the next StartChange has nothing to interrupt.
void SceneLoader::EndChange() {
  KillTransition();
  loadLevelRoutine = engine::RoutineHandle();
  gameObject().SetActive(false);
}

engine::Routine SceneLoader::OldSceneFadeOut(float duration) {
  // The cover takes pointer input from the first frame of the fade, so the old scene gets no
  // clicks while it is on its way out.
  if (backgroundImage) backgroundImage->set_raycastTarget(true);
  FadeBackground(1.0f, duration);
  co_yield EngineService::Wait(duration);
  // Routines resume before tweens advance in a frame: finish the fade so the old scene is fully
  // covered when it unloads.
  if (backgroundImage) Tweens::Complete(backgroundImage.get());
}

// The sequence begins with LoadingItemsDelay, and AfterLoadScene pauses it, so a load that
// finishes within the delay never shows the items.
void SceneLoader::BeforeUnloadScene() {
  if (showLoadingItemsTween) showLoadingItemsTween->Play();
}

void SceneLoader::AfterLoadScene() {
  if (showLoadingItemsTween) showLoadingItemsTween->Pause();
  if (backgroundImage) backgroundImage->set_raycastTarget(false);
}

engine::Routine SceneLoader::NewSceneFadeIn(float duration) {
  FadeBackground(0.0f, duration);
  // The items fade twice as fast as the cover: with a duration of 0.4 they are gone after 0.2.
  FadeItems(0.0f, duration * 0.5f);
  co_yield EngineService::Wait(duration);
  if (backgroundImage) Tweens::Complete(backgroundImage.get());
  if (fadableLoadingItems) Tweens::Complete(fadableLoadingItems.get());
}

// Rewinding with the delay included makes the next Play wait LoadingItemsDelay again. The fades
// are killed where they stand, so an interrupted cover keeps the alpha it has reached and the next
// fade goes on from there.
void SceneLoader::KillTransition() {
  if (showLoadingItemsTween) showLoadingItemsTween->Rewind(engine::DelayMode::Include);
  if (backgroundImage) Tweens::Kill(backgroundImage.get());
  if (fadableLoadingItems) Tweens::Kill(fadableLoadingItems.get());
}

// SetTarget ties the tween to the image, which is how Tweens::Complete and Tweens::Kill find it
// later.
void SceneLoader::FadeBackground(float alpha, float duration) {
  if (!backgroundImage) return;
  engine::Ref<engine::Graphic> image = backgroundImage;
  Tweens::ToAlpha([image] { return image ? image->color() : engine::Color::clear(); },
                  [image](engine::Color c) {
                    if (image) image->set_color(c);
                  },
                  alpha, duration)
      ->SetTarget(image.get());
}

void SceneLoader::FadeItems(float alpha, float duration) {
  if (!fadableLoadingItems) return;
  engine::Ref<engine::CanvasGroup> group = fadableLoadingItems;
  Tweens::To<float>([group] { return group ? group->alpha : 0.0f; },
                    [group](float a) {
                      if (group) group->alpha = a;
                    },
                    alpha, duration)
      ->SetTarget(group.get());
}

// Also drops all subscribers of both events. LoadScene throws afterwards until the Awake of a
// loader sets instance_ again.
void SceneLoader::ResetForTests() {
  instance_.reset();
  if (showLoadingItemsTween) showLoadingItemsTween->Kill();
  showLoadingItemsTween.reset();
  loadLevelRoutine = engine::RoutineHandle();
  asyncLoadLevelOperation.reset();
  OnBeforeSceneUnload.Clear();
  OnAfterSceneLoad.Clear();
}

}  // namespace melodeck
