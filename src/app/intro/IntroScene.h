#pragma once

namespace melodeck {

class IntroController;

// The intro "Intro": one logo, Melodeck's emblem and name played as a clip (a still picture on
// this platform) on the app's background; under Simplified Chinese its last seconds add the
// app's tagline.
class IntroScene {
 public:
  static constexpr const char* SceneName = "Intro";
  static constexpr float LogoDuration = 5.0f;
  static constexpr float LogoFadeDuration = 0.5f;
  // The clip's length: past the Chinese image's fade-in and the logo's fade-out.
  static constexpr double ClipLength = 6.5;

  static IntroController* Build();
};

}  // namespace melodeck
