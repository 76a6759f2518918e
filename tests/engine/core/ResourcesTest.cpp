/*
 * Writes a text sheet and a 4x2 PNG into a temporary assets folder, then loads both by path
 * without extension. Missing files and a path leading out of the folder give an empty result, and
 * a second sprite load returns the same object.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Resources.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/TestEnvironment.h"

using namespace engine;

TEST(ResourcesTest, LoadsByPathWithoutExtensionAndStaysInsideTheAssets) {
  testing_support::TempDir assets;
  Paths::SetAssetsPath(assets.path());
  // Assets path and cache outlive a single test: entries cached earlier must not answer here, and
  // the end of the test resets both.
  Resources::ClearCache();
  FileSystem::WriteAllTextAtomic(assets.path() / "Localization" / "Sheet.csv", "id,en\n");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  std::filesystem::create_directories(assets.path() / "Textures");
  ASSERT_EQ(IMG_SavePNG(s, (assets.path() / "Textures" / "Dot.png").c_str()), 0);
  SDL_FreeSurface(s);

  EXPECT_EQ(Resources::LoadText("Localization/Sheet"), "id,en\n");
  EXPECT_FALSE(Resources::LoadText("Localization/Missing"));
  EXPECT_FALSE(Resources::LoadText("../outside"));
  auto sprite = Resources::LoadSprite("Textures/Dot");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 4);
  EXPECT_EQ(sprite->rect().height, 2);
  EXPECT_EQ(Resources::LoadSprite("Textures/Dot"), sprite) << "cached";
  EXPECT_EQ(Resources::LoadTexture("Textures/None"), nullptr);
  Resources::ClearCache();
  Paths::Reset();
}
