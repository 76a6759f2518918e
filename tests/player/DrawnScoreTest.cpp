#include <gtest/gtest.h>

#include "player/DrawnScore.h"
#include "player/SheetPlayer.h"
#include "player/render/OfflinePlayback.h"
#include "player/support/PlayerScores.h"
#include "sheet/support/SheetTestScene.h"

using namespace melodeck;
using namespace player_test;

namespace {

// The sheet's own frames (1/60 s) render 800 samples each at 48 kHz.
constexpr int kRate = 48000;
constexpr int kBlock = 800;

TEST(DrawnScoreTest, AnEditRedrawnDuringPlaybackGoesOnFromTheSameMeasureAndTime) {
  sheet_test::SheetTestScene scene;
  auto score = NumberedScore(3);
  scene.Draw(score);
  int outside = 0;
  scene.sheet->OnScoreReload = [&] { ++outside; };
  {
    DrawnScore drawn(*scene.sheet);
    EXPECT_EQ(drawn.PlayedScore(), score);
    OfflinePlayback playback(drawn, {kRate, kBlock, 0, 1 << 12});
    ASSERT_TRUE(playback.ready());
    playback.Step();
    const auto start = static_cast<int64_t>(playback.Samples().size() / 2);
    playback.player().Play(-1, -1, -1, -1);
    for (int i = 0; i < 156; ++i) playback.Step();  // 2.6 s: inside beat 2 of measure 1
    // The commit road of an edit: the model changes, the drawn score redraws the measure.
    score->ClearChanges();
    score->AllStaves[0]->Measures[1]->Notes[2]->Pitch = P(70);
    score->AllStaves[0]->Changes().AddMeasureChange(1, MeasureChangeType::Change);
    scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
    EXPECT_EQ(outside, 1);  // the callback the drawn score had still runs
    playback.RunUntilStopped(30.0, 0.0);
    std::vector<std::pair<int64_t, int>> ons;
    for (const auto& m : playback.MessageLog()) {
      if ((m.Message.Command & 0xF0) == 0x90 && m.Message.Data2 > 0) ons.emplace_back(m.Frame - start, m.Message.Data1);
    }
    ASSERT_EQ(ons.size(), 12u);
    EXPECT_EQ(ons[6].second, 82);
    for (size_t i = 0; i < ons.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(ons[i].first) / kRate, 0.5 * static_cast<double>(i), 1.0 / 60 + 1e-6) << i;
    }
  }
  // Gone with its adapter, the player's handler leaves the drawn score as it was.
  scene.sheet->OnScoreReload();
  EXPECT_EQ(outside, 2);
}

}  // namespace
