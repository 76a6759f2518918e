#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Camera;
class CanvasGroup;
class Graphic;
class VideoPlayer;
}  // namespace engine

namespace melodeck {

// The intro: its logos one after another, each fading in, staying and fading out, then the
// projects screen. Space, Return, keypad Enter, Escape, a left click or a new touch skips to the
// next logo fully shown, or ends the intro on the last one.
class IntroController : public engine::Component {
 public:
  // One logo: exactly one of a graphic, a group or a video is expected.
  struct Logo {
    engine::Ref<engine::Graphic> Graphic;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    // Under Simplified Chinese a video's object also has a child image, faded in near its end.
    engine::Ref<engine::VideoPlayer> Video;
    // Seconds fully shown.
    float Duration = 2;
  };

  // Where the video of a logo is when the Chinese image starts to fade in over it.
  static constexpr double ChineseImageVideoTime = 4.237;
  static constexpr float StartDelay = 0.5f;
  static constexpr float CameraFadeDuration = 0.5f;
  // A skip lands this much before a logo is fully shown, so the sequence plays past the callback
  // that shows it.
  static constexpr float SkipLead = 0.0001f;

  float logoFadeInDuration = 0.5f;
  float logoFadeOutDuration = 0.5f;
  engine::Ref<engine::Camera> camera;
  std::vector<Logo> logos;
  engine::Ref<engine::Sequence> logosSequence;

  // Where a skip at `elapsed` seconds of the sequence jumps to: the moment the current or next
  // logo is fully shown, less SkipLead; none when that is not before `sequenceDuration`, so the
  // intro ends. Every logo counts, also one with nothing to show.
  [[nodiscard]] static std::optional<float> SkipTarget(float elapsed, float fadeIn, float fadeOut, const std::vector<float>& durations,
                                                       float sequenceDuration);

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LogoRoutine();
  engine::Routine SkipRoutine();
  engine::Routine ChineseImageRoutine(engine::Ref<engine::VideoPlayer> video);
  void AppendLogo(engine::Sequence& sequence, const Logo& logo);
  void AppendVideoLogo(engine::Sequence& sequence, const Logo& logo);
  void StartVideo(const engine::Ref<engine::VideoPlayer>& video, bool onlyWhenStopped);
  [[nodiscard]] static bool SkipPressed();
  void Skip();
};

}  // namespace melodeck
