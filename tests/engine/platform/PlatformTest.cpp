/*
 * Checks the engine's platform layer: screen, frame pacing, quitting, opening addresses, cursor,
 * preferences, clipboard and system strings. These classes are called through static functions,
 * and much of their state outlives an engine, so tests that change the launcher, the data path,
 * PATH, the cursor or the vsync count put it back before they end. Tests that need a live engine
 * build an EngineFixture and advance it with Step. The frame limiter's arithmetic takes its times
 * as arguments, so most of it is checked with made-up numbers and no real waiting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture2D.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// A portrait orientation needs the height to exceed the width: 600 x 1000 is portrait, while the
// square 700 x 700 counts as landscape.
TEST(ScreenTest, HeadlessValuesComeFromTheEngineSize) {
  struct Case {
    int w, h;
    ScreenOrientation orientation;
  };
  for (Case c : {Case{1280, 800, ScreenOrientation::LandscapeLeft}, Case{600, 1000, ScreenOrientation::Portrait},
                 Case{700, 700, ScreenOrientation::LandscapeLeft}}) {
    EngineOptions options;
    options.width = c.w;
    options.height = c.h;
    // Built inside the loop, so each size gets a new engine and the one before it is destroyed
    // first.
    testing_support::EngineFixture fx(options);
    EXPECT_EQ(Screen::width(), c.w);
    EXPECT_EQ(Screen::height(), c.h);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_EQ(Screen::orientation(), c.orientation);
    Rect safe = Screen::safeArea();
    EXPECT_EQ(safe.width, static_cast<float>(c.w));
    EXPECT_EQ(safe.height, static_cast<float>(c.h));
    EXPECT_EQ(safe.x, 0.0f);
    EXPECT_FALSE(Screen::resolutions().empty());
  }
}

// The listener is told only about real changes, and once per change, however many frames follow.
TEST(ScreenTest, AWindowResizeRaisesTheSizeChangedEventOnce) {
  EngineOptions options;
  options.video = VideoMode::Window;
  options.width = 640;
  options.height = 480;
  testing_support::EngineFixture fx(options);
  ASSERT_NE(fx.engine().window(), nullptr);
  std::vector<std::pair<int, int>> seen;
  int id = Screen::AddSizeChanged([&](int w, int h) { seen.emplace_back(w, h); });
  // Frames without a resize come first, to show that opening the window is not reported as a
  // change.
  fx.Step(2);
  EXPECT_TRUE(seen.empty());
  fx.engine().window()->SetSize(800, 600);
  fx.Step(3);
  ASSERT_EQ(seen.size(), 1u);
  // Compared with what Screen reports and not with 800 x 600, because a window manager may settle
  // on another size.
  EXPECT_EQ(seen[0], std::make_pair(Screen::width(), Screen::height()));
  EXPECT_NE(seen[0].first, 640);
  EXPECT_GT(Screen::dpi(), 0.0f);
  // The callback holds a reference to the local vector, so it has to go before the test returns.
  // The resize after it shows that a removed listener stays silent.
  Screen::RemoveSizeChanged(id);
  fx.engine().window()->SetSize(500, 400);
  fx.Step(2);
  EXPECT_EQ(seen.size(), 1u);
}

TEST(ScreenTest, SleepTimeoutIsKept) {
  Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  Screen::set_sleepTimeout(SleepTimeout::SystemSetting);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

// The target frame rate counts only when the vsync count is 0. A count of 1 gives no wait even
// with a target of 30, and a count of 2 waits two refreshes.
TEST(FrameLimiterTest, IntervalFollowsVSyncCountAndTargetFrameRate) {
  struct Case {
    int vsync, refresh, target;
    double interval;
  };
  // With count 2 at 144 Hz the target of 30 is ignored and the result is 2/144 s. An unknown
  // refresh rate of 0 is taken as 60, giving 2/60 s. Count 0 with target -1 means no limit, so 0.
  const Case cases[] = {{1, 60, -1, 0.0}, {2, 60, -1, 2.0 / 60}, {2, 144, 30, 2.0 / 144}, {2, 0, -1, 2.0 / 60},
                        {0, 60, 30, 1.0 / 30}, {0, 60, -1, 0.0}, {1, 60, 30, 0.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FrameLimiter::Interval(c.vsync, c.refresh, c.target), c.interval);
}

// Wait gets the current time and the interval, returns the seconds to sleep and moves the deadline
// on through the reference.
TEST(FrameLimiterTest, WaitKeepsAScheduleAndDropsItWhenLate) {
  double deadline = 0.0;
  EXPECT_EQ(FrameLimiter::Wait(10.0, deadline, 0.5), 0.0);  // first frame starts the schedule
  EXPECT_DOUBLE_EQ(deadline, 10.5);
  // The deadline 10.5 is 0.4 ahead. The next one is counted from 10.5 and not from 10.1, so small
  // delays do not add up.
  EXPECT_NEAR(FrameLimiter::Wait(10.1, deadline, 0.5), 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(deadline, 11.0);
  // At 12.0 the deadline 11.0 has passed, so the schedule restarts from now: 12.0 + 0.5 = 12.5.
  EXPECT_EQ(FrameLimiter::Wait(12.0, deadline, 0.5), 0.0);  // late: no catching up
  EXPECT_DOUBLE_EQ(deadline, 12.5);
  EXPECT_EQ(FrameLimiter::Wait(13.0, deadline, 0.0), 0.0);
}

TEST(FrameLimiterTest, VSyncCountTwoHoldsAWindowedEngineToHalfTheRefresh) {
  EngineOptions options;
  options.video = VideoMode::Window;
  testing_support::EngineFixture fx(options);
  // Counts above 4 are clamped, so 7 is stored as 4.
  QualitySettings::set_vSyncCount(7);
  EXPECT_EQ(QualitySettings::vSyncCount(), 4);
  QualitySettings::set_vSyncCount(2);
  double interval = FrameLimiter::Interval(2, Screen::currentResolution().refreshRate, -1);
  auto start = std::chrono::steady_clock::now();
  fx.Step(4);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // At 60 Hz the interval is 2/60 s, so four steps must take at least about 97 ms. Only a lower
  // bound is checked, since a busy machine can take longer; 2.9 in place of 3 leaves room for
  // timer error.
  EXPECT_GE(elapsed, 2.9 * interval);  // three waits after the first frame
  // The setting is static and would slow later tests that open a window.
  QualitySettings::set_vSyncCount(1);
}

TEST(ApplicationTest, AQuitRequestCanBeRefused) {
  testing_support::EngineFixture fx;
  bool allow = false;
  int asked = 0;
  // The callback reads allow by reference, so changing the variable below changes its next answer.
  int id = Application::AddWantsToQuit([&] {
    ++asked;
    return allow;
  });
  Application::RequestQuit();
  EXPECT_FALSE(Application::isQuitting());
  allow = true;
  Application::RequestQuit();
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(asked, 2);
  // Quitting has already been granted, so Run returns exit code 0 before a single frame is
  // counted.
  EXPECT_EQ(fx.engine().Run(100), 0);
  EXPECT_EQ(fx.engine().frame(), 0);
  Application::RemoveWantsToQuit(id);
  EXPECT_TRUE(SplashScreen::isFinished());
}

// A fake launcher records the argument list, so no program is started here.
TEST(ApplicationTest, OnlyWebAndMailAddressesAreOpened) {
  testing_support::LogCapture logs;
  std::vector<std::vector<std::string>> launched;
  Application::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  // Web addresses need the scheme followed by two slashes, in any letter case, and a mail address
  // needs something after the colon. A line break inside refuses the whole address, and so does a
  // leading dash, which the started program could read as an option.
  const Case cases[] = {
      {"https://example.org/donate?x=1&y=2", true},
      {"HTTP://example.org", true},
      {"mailto:support@example.org?subject=Internal%20Error", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https:example.org", false},
      {"https://example.org/\nsecond", false},
      {"mailto:", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    launched.clear();
    EXPECT_EQ(Application::OpenURL(c.url), c.opens);
    if (c.opens) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launched.empty());
    }
  }
  EXPECT_TRUE(logs.Contains("Refused"));
  // The fake launcher refers to the local vector, so it is detached before that goes away. The
  // next test relies on the real launcher being back.
  Application::SetLauncher(nullptr);
}

// A script named xdg-open in a temporary folder at the front of PATH stands in for the desktop's
// handler and writes down its argument count and first argument.
TEST(ApplicationTest, TheHandlerGetsTheAddressAsOneArgumentWithoutAShell) {
  testing_support::TempDir bin;
  auto script = bin.path() / "xdg-open";
  auto out = bin.path() / "args.txt";
  {
    std::ofstream s(script);
    // The output is written under another name and then moved, so the polling loop below cannot
    // read a half-written file.
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\nmv \"" << out.string()
      << ".tmp\" \"" << out.string() << "\"\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // Copied into a string because the pointer from getenv may not survive the setenv call.
  std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  // A shell would split this text or run parts of it. Passed directly, it arrives as one argument,
  // so the script must report a count of 1.
  const std::string url = "https://example.org/?q=$(touch pwned);rm -rf x|y `id`";
  EXPECT_TRUE(Application::OpenURL(url));
  setenv("PATH", oldPath.c_str(), 1);
  // OpenURL may return before the script is done, so the test polls for up to 200 x 10 ms = 2 s.
  for (int i = 0; i < 200 && !FileSystem::Exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(FileSystem::Exists(out));
  EXPECT_EQ(FileSystem::ReadAllText(out), "1\n" + url + "\n");
  EXPECT_FALSE(FileSystem::Exists(bin.path() / "pwned"));
}

TEST(CursorTest, CustomCursorsNeedMatchingPixelsAndKeepTheirHotSpotInside) {
  for (VideoMode video : {VideoMode::None, VideoMode::Window}) {
    EngineOptions options;
    options.video = video;
    testing_support::EngineFixture fx(options);
    std::vector<uint8_t> pixels(32 * 32 * 4, 255);
    EXPECT_FALSE(Cursor::isCustom());
    // 32 x 32 pixels of 4 bytes need 4096 bytes. With only 100 the call throws and leaves the
    // default cursor in place.
    EXPECT_THROW(Cursor::SetCursor(32, 32, std::span<const uint8_t>(pixels.data(), 100), {3, 3}), std::invalid_argument);
    EXPECT_FALSE(Cursor::isCustom());
    Cursor::SetCursor(32, 32, pixels, {16, 16});
    EXPECT_TRUE(Cursor::isCustom());
    EXPECT_EQ(Cursor::hotspot(), Vector2(16, 16));
    // Each coordinate is clamped to 0 up to size - 1, so 40 becomes 31 and -2 becomes 0.
    Cursor::SetCursor(32, 32, pixels, {40, -2});
    EXPECT_EQ(Cursor::hotspot(), Vector2(31, 0));
    EXPECT_EQ(Cursor::width(), 32);
    Cursor::ResetCursor();
    EXPECT_FALSE(Cursor::isCustom());
    auto texture = Texture2D::Create(16, 8);
    Cursor::SetCursor(texture.get(), {3, 3});
    EXPECT_EQ(Cursor::width(), 16);
    EXPECT_EQ(Cursor::height(), 8);
    // A null texture has the same effect as ResetCursor.
    Cursor::SetCursor(nullptr, {0, 0});
    EXPECT_FALSE(Cursor::isCustom());
    Cursor::SetCursor(32, 32, pixels, {3, 3});  // left set: the next engine starts with the default
  }
  Cursor::ResetCursor();
}

TEST(PreferencesTest, ValuesPersistInTheDataFolderByType) {
  testing_support::TempDir data;
  Paths::SetPersistentDataPath(data.path());
  Preferences::SetInt("donate_count", 3);
  Preferences::SetInt("has_clicked_donate", 1);
  Preferences::SetFloat("volume", 0.1f);
  Preferences::SetString("name", "Ana");
  EXPECT_TRUE(FileSystem::Exists(data.path() / "preferences.json"));

  testing_support::TempDir other;
  Paths::SetPersistentDataPath(other.path());  // another folder has its own preferences
  EXPECT_FALSE(Preferences::HasKey("donate_count"));
  Paths::SetPersistentDataPath(data.path());  // read back from the file
  EXPECT_EQ(Preferences::GetInt("donate_count"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Preferences::GetString("name"), "Ana");
  EXPECT_EQ(Preferences::GetInt("name", 7), 7);  // wrong type gives the default
  EXPECT_EQ(Preferences::GetString("missing", "none"), "none");
  // Widened to a double, 0.1f would print as 0.10000000149011612. The file holds the short form,
  // which still reads back as the same float.
  EXPECT_NE(FileSystem::ReadAllText(data.path() / "preferences.json").find("\"volume\": 0.1"), std::string::npos);
  Preferences::DeleteKey("name");
  EXPECT_FALSE(Preferences::HasKey("name"));
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("donate_count"));
  // The path is static and points into a temporary folder that is removed when the test ends.
  Paths::Reset();
}

// A damaged file costs one warning and yields defaults, and the next write replaces it with valid
// JSON.
TEST(PreferencesTest, AnUnreadableFileIsReportedAndReadAsEmpty) {
  testing_support::TempDir data;
  FileSystem::WriteAllTextAtomic(data.path() / "preferences.json", "{ not json");
  Paths::SetPersistentDataPath(data.path());
  testing_support::LogCapture logs;
  EXPECT_EQ(Preferences::GetInt("donate_count", -1), -1);
  EXPECT_EQ(logs.Count(LogType::Warning), 1);
  Preferences::SetInt("donate_count", 1);
  EXPECT_EQ(JsonText::Parse(FileSystem::ReadAllText(data.path() / "preferences.json"))["donate_count"], 1);
  Paths::Reset();
}

TEST(ClipboardAndSystemTest, ClipboardRoundTripsAndDeviceStringsAreSet) {
  testing_support::EngineFixture fx;
  Clipboard::set_text("C4 D4 E4");
  EXPECT_EQ(Clipboard::text(), "C4 D4 E4");
  EXPECT_FALSE(SystemInfo::deviceModel().empty());
  EXPECT_NE(SystemInfo::operatingSystem().find("64bit"), std::string::npos);
  // Together with the 64bit check above, this ties the test to 64-bit Linux.
  EXPECT_STREQ(Application::platform(), "LinuxPlayer");
}

}  // namespace
