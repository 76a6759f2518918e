/*
 * Builds the paused open sequence when the dialog is set up, replays it on opening and makes a
 * fresh close sequence on each closing. SetupAnimations has to come first, since it stores both
 * end callbacks and the sequence that PlayOpen restarts. PlayClose reads how far that sequence
 * ran, so a dialog closed halfway through opening also closes sooner.
 */
#include "framework/dialogs/DialogAnimation.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace melodeck {

using engine::Tweens;
using engine::Vector3;

// The image's alpha and the panel's scale are read here as the end values, so both must still hold
// their template values when this runs.
void DialogAnimation::SetupAnimations(std::function<void()> onEndOpenAnimation, std::function<void()> onEndCloseAnimation) {
  onEndOpenAnimation_ = std::move(onEndOpenAnimation);
  onEndCloseAnimation_ = std::move(onEndCloseAnimation);
  if (openAnimation) openAnimation->Kill();

  auto sequence = Tweens::NewSequence();
  if (BackgroundImage) {
    engine::Ref<engine::Image> image = BackgroundImage;
    float templateAlpha = image->color().a;
    alphaTween = Tweens::ToAlpha([image] { return image ? image->color() : engine::Color::clear(); },
                                 [image](engine::Color c) {
                                   if (image) image->set_color(c);
                                 },
                                 templateAlpha, AlphaDuration);
    alphaTween->SetEase(engine::Ease::Linear);
    // From comes after templateAlpha was read; the other way round the fade would end at 0.
    alphaTween->From(0.0f);
    sequence->Append(alphaTween);
  }
  if (DialogTransform) {
    Vector3 templateScale = DialogTransform->localScale();
    scaleTween = Tweens::LocalScale(*DialogTransform, templateScale, ScaleDuration);
    scaleTween->SetEase(engine::Ease::OutBack, ScaleOvershoot);
    scaleTween->From(Vector3::zero());
    // Join starts the scale together with the fade, so the whole lasts 0.35 and not 0.15 + 0.35.
    sequence->Join(scaleTween);
  }
  engine::Ref<DialogAnimation> self(this);
  // Without this a finished sequence would be killed, and a hidden dialog could not be opened
  // again with Restart.
  sequence->SetAutoKill(engine::AutoKill::Off);
  sequence->OnComplete([self] {
    if (self && self->onEndOpenAnimation_) self->onEndOpenAnimation_();
  });
  sequence->Pause();
  openAnimation = sequence;
}

void DialogAnimation::PlayOpen(bool isInstant) {
  // A close still running would go on driving the same alpha and scale against the open animation.
  if (closeAnimation) closeAnimation->Kill();
  if (!openAnimation) return;
  openAnimation->Restart();
  if (isInstant) openAnimation->Complete();
}

void DialogAnimation::PlayClose(bool isInstant) {
  // How far the open animation had come decides how long closing takes.
  float elapsed = 0.0f;
  if (openAnimation) {
    elapsed = openAnimation->isComplete() ? openAnimation->Duration() : openAnimation->Elapsed();
    openAnimation->Pause();
  }
  // After a full opening, elapsed is 0.35: the fade takes 0.15 * 0.5 = 0.075 and the shrink 0.35 *
  // 0.25 = 0.0875. Closed at 0.1, they take 0.05 and 0.025.
  const float alphaRan = std::min(elapsed, AlphaDuration);
  const float scaleRan = std::min(elapsed, ScaleDuration);

  if (closeAnimation) closeAnimation->Kill();
  auto sequence = Tweens::NewSequence();
  if (BackgroundImage) {
    engine::Ref<engine::Image> image = BackgroundImage;
    auto fade = Tweens::ToAlpha([image] { return image ? image->color() : engine::Color::clear(); },
                                [image](engine::Color c) {
                                  if (image) image->set_color(c);
                                },
                                0.0f, alphaRan * 0.5f);
    fade->SetEase(engine::Ease::Linear);
    sequence->Append(fade);
  }
  if (DialogTransform) {
    auto shrink = Tweens::LocalScale(*DialogTransform, Vector3::zero(), scaleRan * 0.25f);
    shrink->SetEase(engine::Ease::InBack);
    sequence->Join(shrink);
  }
  engine::Ref<DialogAnimation> self(this);
  sequence->SetTarget(this);
  sequence->OnComplete([self] {
    if (self && self->onEndCloseAnimation_) self->onEndCloseAnimation_();
  });
  closeAnimation = sequence;
  if (isInstant) sequence->Complete();
}

void DialogAnimation::OnDestroy() {
  if (openAnimation) openAnimation->Kill();
}

}  // namespace melodeck
