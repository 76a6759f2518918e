#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// Plays a clip onto a graphic. No video is decoded on this platform: the graphic's own still
// picture stands for every frame, shown only while the clip plays, and the clip's time runs on a
// clock of its own (scaled game time) up to its length.
class VideoPlayer : public Component {
 public:
  // The graphic the frames show on.
  Ref<Graphic> targetGraphic;
  // Seconds of the clip.
  double length = 0;
  bool isLooping = false;
  bool waitForFirstFrame = true;
  bool playOnAwake = false;

  void Awake() override;
  void Update() override;

  // Readies the clip; the still picture needs no decoding, so it is ready at once.
  void Prepare() { isPrepared_ = true; }
  // From where the clip stands (the start once stopped or ended).
  void Play();
  void Pause() { isPlaying_ = false; }
  // Back to the start, showing nothing.
  void Stop();
  // Shows no frame until the clip plays again.
  void ClearTarget();

  [[nodiscard]] bool isPrepared() const { return isPrepared_; }
  [[nodiscard]] bool isPlaying() const { return isPlaying_; }
  // Seconds played of the clip.
  [[nodiscard]] double time() const { return time_; }
  void set_time(double seconds);

 private:
  void ShowFrame(bool show);

  bool isPrepared_ = false;
  bool isPlaying_ = false;
  double time_ = 0;
};

}  // namespace engine
