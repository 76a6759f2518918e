#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "framework/CallbackList.h"
#include "framework/scenes/SceneId.h"

namespace engine {
class CanvasGroup;
class Graphic;
}  // namespace engine

namespace melodeck {

// Changes scenes under a full-screen cover: the cover fades in over the old screen, the next
// scene loads (a loading indicator shows only when that takes longer than 0.2 s), and the cover
// fades out over the new screen a few frames after it loaded. Lives on the persistent "Scene
// Transitioner" object.
class SceneLoader : public engine::Component {
 public:
  static constexpr float DefaultFadeOut = 0.15f;
  static constexpr float DefaultFadeIn = 0.4f;
  static constexpr float LoadingItemsDelay = 0.2f;
  static constexpr float LoadingItemsFade = 0.2f;
  static constexpr int SettleFrames = 3;

  // A change to `sceneId`; a change under way is cut where it is. Throws
  // UnknownEnumValueException for a value outside SceneId before anything changes.
  static void LoadScene(SceneId sceneId, bool isInstant = false, float oldSceneFadeOutDuration = DefaultFadeOut,
                        float newSceneFadeInDuration = DefaultFadeIn);
  static void LoadScene(const std::string& sceneName, bool isInstant = false, float oldSceneFadeOutDuration = DefaultFadeOut,
                        float newSceneFadeInDuration = DefaultFadeIn);
  // Starts loading a scene with its activation held back; the next change of any kind uses it.
  static void StartLoadSceneAsync(SceneId sceneId);
  static void StartLoadSceneAsync(const std::string& sceneName);
  // A change that activates the held-back scene.
  static void CompleteLoadSceneAsync(bool isInstant = false, float oldSceneFadeOutDuration = DefaultFadeOut,
                                     float newSceneFadeInDuration = DefaultFadeIn);

  // Raised while the old scene is still loaded and covered, and after the new one has loaded.
  static inline CallbackList<> OnBeforeSceneUnload;
  static inline CallbackList<> OnAfterSceneLoad;

  [[nodiscard]] static SceneLoader* instance() { return instance_.get(); }
  [[nodiscard]] static bool IsChanging();
  // Back to the state of a fresh run (tests only).
  static void ResetForTests();

  void Awake() override;
  void OnDestroy() override;

  // Set in the template.
  engine::Ref<engine::Graphic> backgroundImage;
  // The loading indicator's text, shown only once a language is loaded.
  engine::Ref<engine::Component> loadingText;
  engine::Ref<engine::CanvasGroup> fadableLoadingItems;

 protected:
  virtual void Setup();
  virtual engine::Routine OldSceneFadeOut(float duration);
  virtual void BeforeUnloadScene();
  virtual void AfterLoadScene();
  virtual engine::Routine NewSceneFadeIn(float duration);
  virtual void KillTransition();

 private:
  void StartChange(const std::string& sceneName, bool isInstant, float fadeOut, float fadeIn);
  engine::Routine Change(std::string sceneName, bool isInstant, float fadeOut, float fadeIn);
  void EndChange();
  void FadeBackground(float alpha, float duration);
  void FadeItems(float alpha, float duration);

  static inline engine::Ref<SceneLoader> instance_;
  static inline engine::Ref<engine::Sequence> showLoadingItemsTween;
  static inline engine::RoutineHandle loadLevelRoutine;
  static inline std::shared_ptr<engine::AsyncOperation> asyncLoadLevelOperation;
};

}  // namespace melodeck
