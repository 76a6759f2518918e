/*
 * Checks that replaying frames through an engine gives time values that keep running, even where
 * the recording holds zeros. While the driver lives its reproducer serves as the global
 * EngineService, and each Step moves to the next frame and fills in zero values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/input/InputReplayDriver.h"
#include "engine/input/EngineService.h"
#include "engine/input/EngineServiceRuntime.h"
#include "support/TestEnvironment.h"

using melodeck::FrameInputData;
using melodeck::InputFrames;
using melodeck::InputReplayDriver;

TEST(InputReplayDriverTest, FramesWithZerosReplayOnARunningClock) {
  testing_support::EngineFixture fixture;
  auto frames = std::make_shared<InputFrames>(3, FrameInputData::GetInitializedFrame());
  (*frames)[1].time = 5;
  (*frames)[1].deltaTime = 0.5f;
  (*frames)[1].frameCount = 40;
  {
    // The block limits the driver's life, because its end is what puts the live service back.
    InputReplayDriver driver(frames);
    EXPECT_EQ(&engine::EngineService::Impl(), &driver.Reproducer());
    const float step = InputReplayDriver::kFrameTime;
    ASSERT_TRUE(driver.Step(fixture.engine()));
    EXPECT_FLOAT_EQ(engine::EngineService::time(), step);
    EXPECT_FLOAT_EQ(engine::EngineService::deltaTime(), step);
    EXPECT_EQ(engine::EngineService::frameCount(), 1);
    ASSERT_TRUE(driver.Step(fixture.engine()));
    // A recorded value stays; the clock goes on from it.
    EXPECT_FLOAT_EQ(engine::EngineService::time(), 5);
    EXPECT_FLOAT_EQ(engine::EngineService::deltaTime(), 0.5f);
    // The second frame records time but not unscaledTime, so the jump to 5 leaves this clock alone
    // and it has simply run for two steps.
    EXPECT_FLOAT_EQ(engine::EngineService::unscaledTime(), 2 * step);
    EXPECT_EQ(engine::EngineService::frameCount(), 40);
    ASSERT_TRUE(driver.HasMore());
    ASSERT_TRUE(driver.Step(fixture.engine()));
    EXPECT_FLOAT_EQ(engine::EngineService::time(), 5 + step);
    EXPECT_FLOAT_EQ(engine::EngineService::realtimeSinceStartup(), 3 * step);
    // The count goes on from the recorded 40, just as time goes on from 5, and does not return to
    // the number of steps taken.
    EXPECT_EQ(engine::EngineService::frameCount(), 41);
    EXPECT_FALSE(driver.HasMore());
    EXPECT_FALSE(driver.Step(fixture.engine()));
  }
  // The live facade is back once the driver is gone.
  EXPECT_NE(dynamic_cast<engine::EngineServiceRuntime*>(&engine::EngineService::Impl()), nullptr);
}
