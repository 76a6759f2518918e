#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/ui/LensPreview.h"
#include "functional/CameraExtensions.h"
#include "support/TestEnvironment.h"

using melodeck::LensPreview;

namespace {

TEST(LensPreviewTest, TheImageRisesAboveTheFingerAndStaysInView) {
  testing_support::EngineFixture fx;
  auto* main = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  main->set_orthographicSize(5.12f);  // k = 0.5: the image is 2 wide
  auto* preview = engine::GameObject::Create("Preview Camera")->AddComponent<engine::Camera>();
  auto* image = engine::GameObject::Create("Preview Image");
  image->transform().set_localScale({1, 0.5f, 1});
  auto* lens = engine::GameObject::Create("Lens")->AddComponent<LensPreview>();
  lens->mainCamera = main;
  lens->previewCamera = preview;
  lens->previewImage = &image->transform();

  const float right = melodeck::CameraExtensions::GetScreenSizeInWorldUnits(*main).x / 2;
  const struct {
    engine::Vector2 pivot;
    engine::Vector3 expected;
  } cases[] = {
      {{0, 0}, {0, 2.5f, -5}},                    // 3 - k above the pivot
      {{0, 4.5f}, {-2, 5.12f - 0.5f, -5}},        // pushed down from the top, and left by its width at most
      {{right, 0}, {right - 1, 2.5f, -5}},        // flush with the right edge
      {{-right - 3, -9}, {-right + 1, -5.12f + 0.5f, -5}},  // pushed up from the bottom, then inside the left edge
  };
  for (const auto& c : cases) {
    lens->SetPosition({3, 4}, c.pivot);
    EXPECT_EQ(preview->transform().position(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(image->transform().localScale(), (engine::Vector3{2, 1, 1}));
    const engine::Vector3 at = image->transform().position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    EXPECT_EQ(at.z, -5.0f);
  }

  lens->SetEnabled(false);
  EXPECT_FALSE(preview->enabled());
  EXPECT_FALSE(image->activeSelf());
  lens->SetEnabled(true);
  EXPECT_TRUE(image->activeSelf());
}

}  // namespace
