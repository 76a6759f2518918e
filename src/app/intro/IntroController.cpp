/*
 * Plays the start-up logos one after another and then loads the project manager. After a short
 * delay the logos are chained into one tween sequence of fades, pauses and callbacks, and only
 * then does a second routine begin to watch for skip input. A skip moves the sequence to the next
 * logo or completes it. Video logos also start playback and, under Chinese, swap the video for a
 * still image. Tweens and callbacks can outlive their objects, so the callbacks hold Refs and test
 * them before use.
 */
#include "app/intro/IntroController.h"

#include "engine/core/GameObject.h"
#include "engine/core/YieldInstruction.h"
#include "engine/input/EngineService.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"
#include "framework/Language.h"
#include "framework/scenes/SceneLoader.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;

namespace {

// The first graphic below the video's own object: the image shown over it under Chinese.
engine::Graphic* ChineseImageOf(const engine::VideoPlayer& video) {
  for (engine::Graphic* graphic : video.gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
    // The search also returns the video's own graphic, which has to be passed over.
    if (&graphic->gameObject() != &video.gameObject()) return graphic;
  }
  return nullptr;
}

// The zone is read only once the language is set up; until then the answer is no.
bool IsChinese() { return Language::IsInitialized() && Language::CurrentZone() == LanguageZone::zh_cn; }

}  // namespace

// Finds the time at which the next logo is fully shown, less a small lead. With fades of 0.5 and
// durations of 2 and 3 the sequence lasts 7. At 1 second the sum goes from 0.5 to 3.5, where the
// second logo has faded in, so the target is 3.5 less the lead. At 4 seconds it goes on to 7.5,
// past the end, and the result is empty. During the first fade-in the target is the first logo
// itself.
std::optional<float> IntroController::SkipTarget(float elapsed, float fadeIn, float fadeOut, const std::vector<float>& durations,
                                                 float sequenceDuration) {
  float fullyShown = fadeIn;
  if (elapsed > fullyShown) {
    for (float duration : durations) {
      if (fullyShown >= elapsed) break;
      fullyShown += fadeIn + duration + fadeOut;
    }
  }
  if (fullyShown < sequenceDuration) return fullyShown - SkipLead;
  return std::nullopt;
}

void IntroController::Start() {
  if (engine::Camera* cam = camera.get()) {
    const engine::Color configured = cam->backgroundColor();
    // The camera starts white and fades to the colour it was configured with, which therefore has
    // to be read first.
    cam->set_backgroundColor(engine::Color::white());
    engine::Ref<engine::Camera> target(cam);
    engine::Tweens::To<engine::Color>([target] { return target ? target->backgroundColor() : engine::Color::white(); },
                                      [target](engine::Color c) {
                                        if (target) target->set_backgroundColor(c);
                                      },
                                      configured, CameraFadeDuration)
        ->SetTarget(cam);
  }
  StartRoutine(LogoRoutine());
}

void IntroController::OnDestroy() {
  // The tween library runs the sequence apart from this component, so it is stopped here before
  // its callbacks can act for a destroyed intro.
  if (logosSequence) logosSequence->Kill();
}

engine::Routine IntroController::LogoRoutine() {
  co_yield engine::WaitForSeconds{StartDelay};
  engine::Ref<engine::Sequence> sequence = engine::Tweens::NewSequence();
  sequence->SetTarget(this);
  for (const Logo& logo : logos) AppendLogo(*sequence, logo);
  sequence->AppendCallback([] { SceneLoader::LoadScene(SceneId::ProjectManager, false, 0.15f, 0.4f); });
  // Stored before the skip routine starts, because Skip does nothing without a sequence.
  logosSequence = sequence;
  StartRoutine(SkipRoutine());
}

void IntroController::AppendLogo(engine::Sequence& sequence, const Logo& logo) {
  // A video takes precedence over a graphic, and a graphic over a canvas group, when a logo has
  // more than one of them set.
  if (logo.Video) {
    AppendVideoLogo(sequence, logo);
    return;
  }
  auto setShown = [](engine::Ref<engine::GameObject> object) {
    return [object] {
      if (object) object->SetActive(true);
    };
  };
  auto setHidden = [](engine::Ref<engine::GameObject> object) {
    return [object] {
      if (object) object->SetActive(false);
    };
  };
  engine::Ref<engine::Tween> fadeIn, fadeOut;
  engine::Ref<engine::GameObject> object;
  if (engine::Graphic* graphic = logo.Graphic.get()) {
    object = &graphic->gameObject();
    fadeIn = engine::ComponentTweens::Fade(*graphic, 1, logoFadeInDuration);
    fadeOut = engine::ComponentTweens::Fade(*graphic, 0, logoFadeOutDuration);
  } else if (engine::CanvasGroup* group = logo.CanvasGroup.get()) {
    object = &group->gameObject();
    fadeIn = engine::ComponentTweens::Fade(*group, 1, logoFadeInDuration);
    fadeOut = engine::ComponentTweens::Fade(*group, 0, logoFadeOutDuration);
  } else {
    return;
  }
  // The object is activated before its fade-in, as an inactive one would not be drawn.
  sequence.AppendCallback(setShown(object));
  sequence.Append(fadeIn);
  sequence.AppendCallback(setShown(object));
  sequence.AppendInterval(logo.Duration);
  sequence.Append(fadeOut);
  sequence.AppendCallback(setHidden(object));
}

// Adds a video logo with the same fade-in, duration and fade-out as a picture. The video is
// activated and prepared while the sequence is being built, ahead of its turn, so that it has time
// to load.
void IntroController::AppendVideoLogo(engine::Sequence& sequence, const Logo& logo) {
  engine::VideoPlayer& video = *logo.Video;
  video.waitForFirstFrame = true;
  video.ClearTarget();
  video.gameObject().SetActive(true);
  video.Prepare();
  engine::Graphic* target = video.gameObject().GetComponent<engine::Graphic>();
  engine::Graphic* chineseImage = ChineseImageOf(video);
  const bool chinese = IsChinese();
  engine::Ref<engine::VideoPlayer> videoRef(&video);
  engine::Ref<IntroController> self(this);
  sequence.AppendCallback([self, videoRef] {
    if (self) self->StartVideo(videoRef, false);
  });
  // Without a graphic to fade, a pause of equal length takes its place. SkipTarget counts both
  // fades for each logo, so leaving one out would shift the times of the logos after it.
  if (target != nullptr) sequence.Append(engine::ComponentTweens::Fade(*target, 1, logoFadeInDuration));
  else sequence.AppendInterval(logoFadeInDuration);
  // A second chance after the fade-in: playback starts here only if the video is not already
  // playing.
  sequence.AppendCallback([self, videoRef] {
    if (self) self->StartVideo(videoRef, true);
  });
  sequence.AppendInterval(logo.Duration);
  // Under Chinese the still image covers the video by the end and the video's own graphic has been
  // made transparent, so the image is the one to fade.
  engine::Graphic* fadedOut = chinese && chineseImage != nullptr ? chineseImage : target;
  if (fadedOut != nullptr) sequence.Append(engine::ComponentTweens::Fade(*fadedOut, 0, logoFadeOutDuration));
  else sequence.AppendInterval(logoFadeOutDuration);
  engine::Ref<engine::GameObject> object(&video.gameObject());
  sequence.AppendCallback([object] {
    if (object) object->SetActive(false);
  });
}

void IntroController::StartVideo(const engine::Ref<engine::VideoPlayer>& video, bool onlyWhenStopped) {
  if (!video || (onlyWhenStopped && video->isPlaying())) return;
  video->Play();
  if (IsChinese()) StartRoutine(ChineseImageRoutine(video));
}

// Waits for a set point in the video, fades the still image in over it and then hides the video's
// graphic. The video may be destroyed during either wait, so it is tested again after each.
engine::Routine IntroController::ChineseImageRoutine(engine::Ref<engine::VideoPlayer> video) {
  while (video && video->time() < ChineseImageVideoTime) co_yield nullptr;
  if (!video) co_return;
  engine::Graphic* image = ChineseImageOf(*video);
  if (image != nullptr) engine::ComponentTweens::Fade(*image, 1, 1.0f)->SetEase(engine::Ease::InQuad);
  // As long as the image's fade, so the video is hidden only when fully covered. Left visible, it
  // would show through again when the image fades out.
  co_yield engine::WaitForSeconds{1.0f};
  if (!video) co_return;
  if (auto* own = video->gameObject().GetComponent<engine::Graphic>()) {
    engine::Color c = own->color();
    c.a = 0;
    own->set_color(c);
  }
}

// Counts only input that began in this frame, so a key or finger held down skips once and not on
// every frame.
bool IntroController::SkipPressed() {
  for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Escape}) {
    if (EngineService::GetKeyDown(key)) return true;
  }
  if (EngineService::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < EngineService::touchCount(); ++i) {
    if (EngineService::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  }
  return false;
}

engine::Routine IntroController::SkipRoutine() {
  while (true) {
    if (SkipPressed()) Skip();
    co_yield nullptr;
  }
}

void IntroController::Skip() {
  engine::Sequence* sequence = logosSequence.get();
  if (sequence == nullptr) return;
  std::vector<float> durations;
  durations.reserve(logos.size());
  // The order has to match that of the sequence, since SkipTarget adds the lengths up one by one.
  for (const Logo& logo : logos) durations.push_back(logo.Duration);
  const std::optional<float> target =
      SkipTarget(sequence->Elapsed(), logoFadeInDuration, logoFadeOutDuration, durations, sequence->Duration());
  // Goto leaves the sequence playing from the target, so the next logo still gets its full
  // duration.
  if (target) sequence->Goto(*target, engine::PlayState::Playing);
  else sequence->Complete();
}

}  // namespace melodeck
