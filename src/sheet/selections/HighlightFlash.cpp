/*
 * Runs one timed flash of highlight sprites as a single tween sequence. The constructor starts it,
 * and both its completion and an early Finish lead to End, which does the clean-up once. Null
 * sprites are skipped throughout.
 */
#include "sheet/selections/HighlightFlash.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"

namespace melodeck {

HighlightFlash::HighlightFlash(engine::Color color, std::vector<engine::Ref<engine::SpriteRenderer>> sprites,
                               ShowOrHide showOrHide, std::function<void()> whenDone)
    : color_(color), sprites_(std::move(sprites)), showOrHide_(std::move(showOrHide)), whenDone_(std::move(whenDone)) {
  sequence_ = engine::Tweens::NewSequence();
  engine::Color transparent = color_;
  transparent.a = 0.0f;
  for (const auto& sprite : sprites_) {
    if (!sprite) continue;
    auto fadeIn = engine::ComponentTweens::ToColor(*sprite, color_, kFadeTime);
    fadeIn->SetEase(engine::Ease::Linear);
    auto fadeOut = engine::ComponentTweens::ToColor(*sprite, transparent, kFadeTime);
    fadeOut->SetEase(engine::Ease::Linear);
    sequence_->Insert(0.0f, fadeIn);
    // The fade-out starts at 0.6 s, after 0.3 s of fading in and 0.3 s of rest, and ends at 0.9 s.
    sequence_->Insert(kFadeTime + kPauseTime, fadeOut);
  }
  // A flash without sprites still lasts its full time.
  sequence_->InsertCallback(2.0f * kFadeTime + kPauseTime, [] {});
  sequence_->OnComplete([this] { End(); });
}

HighlightFlash::~HighlightFlash() {
  if (sequence_) sequence_->Kill();
}

void HighlightFlash::Finish() {
  if (ended_) return;
  // Killed before End, so no tween writes a colour over the restored one.
  if (sequence_) sequence_->Kill();
  End();
}

void HighlightFlash::End() {
  if (ended_) return;
  // Set before the callback runs, so a Finish called from whenDone_ returns at once.
  ended_ = true;
  for (const auto& sprite : sprites_) {
    if (!sprite) continue;
    sprite->set_color(color_);
    showOrHide_(*sprite, false);
  }
  if (whenDone_) whenDone_();
}

}  // namespace melodeck
