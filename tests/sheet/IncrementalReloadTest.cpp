#include <gtest/gtest.h>

#include <map>

#include "engine/log/Debug.h"
#include "score/ScoreException.h"
#include "score/support/RandomScoreEditor.h"
#include "support/SheetSnapshot.h"
#include "support/SheetTestScene.h"

using namespace melodeck;

namespace {

// Shown objects by name, to say which kind of object a difference is about.
std::map<std::string, int> ActiveNames(engine::Transform& root) {
  std::map<std::string, int> names;
  root.gameObject().ForEachInHierarchy([&](engine::GameObject& go) {
    if (go.activeInHierarchy() && &go != &root.gameObject()) ++names[go.name()];
  });
  return names;
}

void Check(ScoreObject& incremental, ScoreObject& fresh, int step, const std::string& op) {
  fresh.ReloadScore();
  auto a = ActiveNames(incremental.transform()), b = ActiveNames(fresh.transform());
  for (auto& [name, count] : a) {
    if (b[name] != count) ADD_FAILURE() << name << " " << count << " vs " << b[name];
  }
  const std::string difference = sheet_test::SheetSnapshot::Difference(sheet_test::SheetSnapshot::Of(incremental),
                                                                      sheet_test::SheetSnapshot::Of(fresh));
  ASSERT_TRUE(difference.empty()) << "step " << step << " op " << op << ": " << difference;
}

}  // namespace

// After each random edit, redrawing only the changed measures gives the same sheet as drawing the
// whole score again: positions, lines, widths, drawn objects, ties and slurs.
TEST(IncrementalReload, RandomEditsRedrawnByTheirChangesMatchAFullRedraw) {
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  sheet_test::SheetTestScene scene;
  ScoreObject& fresh = *engine::GameObject::Create("Fresh")->AddComponent<ScoreObject>();
  for (unsigned seed : {7u, 1234u, 99u}) {
    score_test::RandomEditor editor(seed);
    scene.Draw(editor.score);
    fresh.Score = editor.score;
    fresh.ReloadScore();
    for (int step = 0; step < 150; ++step) {
      try {
        editor.Step();
      } catch (const ScoreException&) {
        // A refused edit leaves a half-made change: both sheets start again from the score.
        scene.sheet->ReloadScore();
        continue;
      }
      auto changes = editor.score->CalculateMeasureChanges();
      std::string listed;  // the change records, for the failure message
      for (auto& staff : changes) {
        listed += "|";
        for (auto& c : staff) listed += c.ToString();
      }
      scene.sheet->ReloadMeasures(changes);
      ASSERT_NO_FATAL_FAILURE(Check(*scene.sheet, fresh, step, editor.lastOperation + " " + listed));
      if (editor.score->AllStaves.front()->Measures.size() > 16) {
        editor.score->ClearChanges();
        editor.score->DeleteMeasures({0, 1, 2, 3, 4, 5});
        scene.sheet->ReloadMeasures(editor.score->CalculateMeasureChanges());
        ASSERT_NO_FATAL_FAILURE(Check(*scene.sheet, fresh, step, "trim"));
      }
    }
  }
}
