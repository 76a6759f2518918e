#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "score/ScoreException.h"
#include "score/support/RandomScoreEditor.h"
#include "support/SheetSnapshot.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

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

// What every shown renderer draws where: its object's name and its world bounds.
struct Drawn {
  std::string name;
  engine::Vector3 min, max;
};

std::vector<Drawn> DrawnPlaces(engine::Transform& root) {
  std::vector<Drawn> places;
  root.gameObject().ForEachInHierarchy([&](engine::GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (engine::Renderer* r : go.GetComponents<engine::Renderer>()) {
      if (r->enabled()) places.push_back({go.name(), r->bounds().min(), r->bounds().max()});
    }
  });
  return places;
}

// Each renderer of `drawn` has one of `expected` of its name at the same place (within float
// rounding), whatever order the pools handed the objects out in; empty when so.
std::string DrawnDifference(const std::vector<Drawn>& drawn, const std::vector<Drawn>& expected) {
  if (drawn.size() != expected.size()) return fmt::format("{} renderers drawn, {} expected", drawn.size(), expected.size());
  std::multimap<std::string, const Drawn*> open;
  for (const Drawn& e : expected) open.emplace(e.name, &e);
  auto near = [](engine::Vector3 a, engine::Vector3 b) { return std::fabs(a.x - b.x) < 0.05f && std::fabs(a.y - b.y) < 0.05f; };
  for (const Drawn& d : drawn) {
    auto [first, last] = open.equal_range(d.name);
    auto match = std::find_if(first, last, [&](const auto& e) { return near(e.second->min, d.min) && near(e.second->max, d.max); });
    if (match == last) return fmt::format("{} drawn at ({:.2f}, {:.2f})-({:.2f}, {:.2f}) where the full redraw draws none", d.name, d.min.x, d.min.y, d.max.x, d.max.y);
    open.erase(match);
  }
  return {};
}

// Measures of four quarters, each with notes of its own.
std::vector<sheet_test::M> Quarters(int measures) {
  using sheet_test::N;
  std::vector<sheet_test::M> list;
  for (int i = 0; i < measures; ++i) list.push_back({{N(1, "C5"), N(1, "D5"), N(1, "E5"), N(1, "F5")}});
  return list;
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
  const std::string misplaced = DrawnDifference(DrawnPlaces(incremental.transform()), DrawnPlaces(fresh.transform()));
  ASSERT_TRUE(misplaced.empty()) << "step " << step << " op " << op << ": " << misplaced;
}

}  // namespace

// After each random edit, redrawing only the changed measures gives the same sheet as drawing the
// whole score again: positions, lines, widths, drawn objects, ties and slurs, and every shown
// renderer at the same place.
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

// Arcs that open before the redrawn lines and close in or after them: an edit of a later line
// makes, moves or removes an arc whose start the redraw leaves as it was (16 measures of
// quarters, four lines of four).
TEST(IncrementalReload, ArcsOpenedBeforeTheRedrawnLinesFollowTheirEnds) {
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  using Flag = std::function<void(Note&)>;
  struct Edit {
    int measure, note;
    Flag set;
  };
  struct Case {
    const char* name;
    std::vector<Edit> initial;
    std::vector<Edit> edits;  // each redrawn, then compared
  };
  const Flag slurStart = [](Note& n) { n.IsStartOfSlur = true; };
  const Flag slurEnd = [](Note& n) { n.IsEndOfSlur = true; };
  const Flag noSlurEnd = [](Note& n) { n.IsEndOfSlur = false; };
  const Flag tieStart = [](Note& n) { n.IsStartOfTie = true; };
  const Flag tieEnd = [](Note& n) { n.IsEndOfTie = true; };
  const Flag noTieEnd = [](Note& n) { n.IsEndOfTie = false; };
  const Case cases[] = {
      {"a slur over three lines loses its end", {{0, 0, slurStart}, {13, 0, slurEnd}}, {{13, 0, noSlurEnd}, {14, 0, slurEnd}}},
      {"an open slur gets an end three lines on", {{0, 1, slurStart}}, {{13, 1, slurEnd}, {13, 1, noSlurEnd}}},
      {"a slur ending in the line before the edit", {{0, 0, slurStart}, {6, 0, slurEnd}}, {{10, 0, slurEnd}}},
      {"a dangling tie gets an end and loses it", {{1, 3, tieStart}}, {{12, 3, tieEnd}, {12, 3, noTieEnd}, {13, 3, tieEnd}}},
      {"a tie over two lines loses its end", {{2, 3, tieStart}, {9, 3, tieEnd}}, {{9, 3, noTieEnd}, {11, 3, tieEnd}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet_test::SheetTestScene scene;
    ScorePtr score = sheet_test::MakeScore({{"Piano", {Quarters(16)}}});
    Staff& staff = *score->AllStaves[0];
    for (const Edit& e : c.initial) e.set(*staff.Measures[static_cast<size_t>(e.measure)]->Notes[static_cast<size_t>(e.note)]);
    scene.Draw(score);
    ASSERT_EQ(scene.sheet->GetMeasure(0, 12).IndexOfMeasureLine, 3);
    ScoreObject& fresh = *engine::GameObject::Create("Fresh")->AddComponent<ScoreObject>();
    fresh.Score = score;
    int step = 0;
    for (const Edit& e : c.edits) {
      score->ClearChanges();
      e.set(*staff.Measures[static_cast<size_t>(e.measure)]->Notes[static_cast<size_t>(e.note)]);
      staff.Changes().AddMeasureChange(e.measure, MeasureChangeType::Change);
      scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
      ASSERT_NO_FATAL_FAILURE(Check(*scene.sheet, fresh, step++, c.name));
    }
  }
}

// A line's worth of measures put in and taken out again before the last lines: those lines move
// down and back up as they are, and the arcs that reach them from earlier lines follow.
TEST(IncrementalReload, ArcsIntoLinesThatMoveFollowThem) {
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Quarters(16)}}, {"Flute", {Quarters(16)}}});
  Staff& staff = *score->AllStaves[0];
  staff.Measures[0]->Notes[0]->IsStartOfSlur = true;
  staff.Measures[13]->Notes[0]->IsEndOfSlur = true;
  staff.Measures[2]->Notes[3]->IsStartOfTie = true;
  staff.Measures[14]->Notes[3]->IsEndOfTie = true;
  scene.Draw(score);
  int first = 0;
  while (scene.sheet->GetMeasure(0, first).IndexOfMeasureLine < 2) ++first;
  int count = 0;
  while (scene.sheet->GetMeasure(0, first + count).IndexOfMeasureLine == 2) ++count;
  ASSERT_LT(first + count, 13);
  ScoreObject& fresh = *engine::GameObject::Create("Fresh")->AddComponent<ScoreObject>();
  fresh.Score = score;
  score->ClearChanges();
  for (const StaffPtr& each : score->AllStaves) {
    std::vector<MeasurePtr> line;
    for (int i = 0; i < count; ++i) line.push_back(Measure::Copy(*each->Measures[static_cast<size_t>(first + i)]));
    each->Measures.insert(each->Measures.begin() + first, line.begin(), line.end());
    for (int i = 0; i < count; ++i) each->Changes().AddMeasureChange(first + i, MeasureChangeType::Add);
  }
  scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
  ASSERT_NO_FATAL_FAILURE(Check(*scene.sheet, fresh, 0, "a line put in"));
  ASSERT_EQ(scene.sheet->GetMeasure(0, 13 + count).IndexOfMeasureLine, fresh.GetMeasure(0, 13 + count).IndexOfMeasureLine);
  score->ClearChanges();
  std::vector<int> added;
  for (int i = 0; i < count; ++i) added.push_back(first + i);
  score->DeleteMeasures(added);
  scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
  ASSERT_NO_FATAL_FAILURE(Check(*scene.sheet, fresh, 1, "the line taken out"));
}
