/*
 * Checks that the component shortcuts tween the right property and register the component as the
 * tween's target. One set of one-second linear tweens is advanced by hand to the halfway point,
 * where each value must be midway between start and end. The tweens are then ended in three ways:
 * killed by target, dropped because the component was destroyed, or run to completion.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

TEST(ComponentTweensTest, TweensComponentValuesWithTheComponentAsTarget) {
  testing_support::EngineFixture fx;
  Tweens::Reset();
  auto* go = GameObject::CreateWith<RectTransform>("panel");
  auto& rect = *go->GetComponent<RectTransform>();
  auto* image = go->AddComponent<Image>();
  auto* group = go->AddComponent<CanvasGroup>();
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  image->set_color(Color(1, 0, 0, 1));
  auto* text = GameObject::Create("label")->AddComponent<TextRenderer>();
  text->set_color(Color(0, 1, 0, 1));
  ComponentTweens::Fade(*text, 0.0f, 1.0f)->SetEase(Ease::Linear);

  ComponentTweens::Fade(*image, 0.0f, 1.0f)->SetEase(Ease::Linear);
  ComponentTweens::Fade(*group, 0.5f, 1.0f)->SetEase(Ease::Linear);
  ComponentTweens::ToColor(*sprite, Color(0, 0, 1, 1), 1.0f)->SetEase(Ease::Linear);
  ComponentTweens::AnchorPos(rect, {100, 50}, 1.0f)->SetEase(Ease::Linear);
  ComponentTweens::Pivot(rect, {0, 0}, 1.0f)->SetEase(Ease::Linear);
  Tweens::Update(0.5f, 0.5f);
  // Only alpha moves in a fade: from 1 to 0 it is 0.5 at half time, and red stays at 1.
  EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(group->alpha, 0.75f);
  EXPECT_EQ(text->color(), Color(0, 1, 0, 0.5f));
  // The sprite starts out white, so red and green are halfway down to 0 while blue and alpha do
  // not change.
  EXPECT_EQ(sprite->color(), Color(0.5f, 0.5f, 1, 1));
  EXPECT_EQ(rect.anchoredPosition(), Vector2(50, 25));
  // The pivot starts at 0.5 on both axes and is halfway to 0.
  EXPECT_EQ(rect.pivot(), Vector2(0.25f, 0.25f));

  // The position and pivot tweens both have the RectTransform as target, so one call ends two.
  EXPECT_EQ(Tweens::Kill(&rect), 2);
  EXPECT_EQ(Tweens::Kill(image), 1);
  EXPECT_EQ(Tweens::Kill(text), 1);
  Object::DestroyImmediate(sprite);
  Tweens::Update(0.5f, 0.5f);  // the sprite's tween is dropped, not run on a dead renderer
  // The group's tween is the one left running; this second half second brings it to its end value,
  // after which it no longer counts as active.
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(50, 25));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Tweens::Reset();
}

}  // namespace
