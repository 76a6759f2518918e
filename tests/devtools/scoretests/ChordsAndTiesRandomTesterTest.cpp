/*
 * Drives a component that edits a score at random, and checks what it logs, what it writes to disk
 * and how it stops. Each test adds the tester to a new game object, then either calls
 * TestRandomActions directly or steps engine frames until the tester's own loop starts a pass. A
 * subclass plants a log message or an exception after a chosen edit, so the way from a failing
 * edit to the error file can be checked by exact counts. Tests that look for that file work in a
 * temporary current folder, because the tester's path is relative.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CurrentFolder.h"
#include "devtools/scoretests/ChordsAndTiesRandomTester.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "functional/RandomSource.h"
#include "score/support/ScoreInvariants.h"
#include "sheet/selections/StaffSelections.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using ActionType = ChordsAndTiesRandomTester::ActionType;

namespace {

// A tester whose nth edit also logs at the given level, or throws.
class TesterWithFault final : public ChordsAndTiesRandomTester {
 public:
  // LogError and Throw are expected to end the pass, while LogWarning must leave it running.
  enum class Fault { LogError, LogWarning, Throw };
  // The nth edit counts from 1, because the counter is raised before it is compared. With 0 the
  // fault never strikes, which leaves a tester that only counts. The fixed seed 5 goes to the
  // base.
  TesterWithFault(int nth, Fault fault) : ChordsAndTiesRandomTester(5), nth_(nth), fault_(fault) {}

  int edits = 0;

  // The real edit runs first, so the score has already changed when the fault strikes. The counter
  // is not reset between passes and is tested for equality, so the fault strikes once and later
  // passes go on past it.
  void PerformEdit(ActionType type, Functional::RandomSource& random, StaffSelections& selections) override {
    ChordsAndTiesRandomTester::PerformEdit(type, random, selections);
    if (++edits != nth_) return;
    switch (fault_) {
      case Fault::LogError: engine::Debug::LogError("inconsistent ties"); break;
      case Fault::LogWarning: engine::Debug::LogWarning("a mere warning"); break;
      case Fault::Throw: throw std::runtime_error("edit failed");
    }
  }

 private:
  int nth_;
  Fault fault_;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search moves on by one character after a hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int CountOf(const std::string& text, const std::string& fragment) {
  int count = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

enum class Match { Whole, Start };

// Counts lines, not hits: the break leaves the inner loop at the first text that fits, so a line
// that fits two texts still counts once.
int LinesMatching(const std::string& text, Match match, std::initializer_list<const char*> texts) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    for (const char* wanted : texts) {
      // rfind from position 0 can match only at the very start of the line, which makes it a
      // prefix test.
      if (match == Match::Whole ? line == wanted : line.rfind(wanted, 0) == 0) {
        ++count;
        break;
      }
    }
  }
  return count;
}

template <class Tester, class... Args>
Tester& AddTester(Args&&... args) {
  return *engine::GameObject::Create("Tester")->AddComponent<Tester>(std::forward<Args>(args)...);
}

}  // namespace

// The seed goes up by one with each pass, so the three passes run with 2024, 2025 and 2026.
TEST(ChordsAndTiesRandomTesterTest, SeededPassesLogNoErrorAndWriteNoFile) {
  TemporaryCurrentFolder folder;
  testing_support::EngineFixture fixture;
  testing_support::LogCapture log;
  auto& tester = AddTester<ChordsAndTiesRandomTester>(2024u);
  for (int pass = 0; pass < 3; ++pass) {
    // Emptied before each pass so that the size checked below belongs to this pass alone.
    tester.prints.clear();
    tester.TestRandomActions(ChordsAndTiesRandomTester::kEditsPerPass);
    EXPECT_FALSE(tester.forceStopTests);
    // A kind, a description and a score copy per edit.
    EXPECT_EQ(tester.prints.size(), 3u * ChordsAndTiesRandomTester::kEditsPerPass);
    EXPECT_TRUE(score_test::ScoreIsValid(*tester.score));
  }
  EXPECT_TRUE(log.Contains("Chords and ties pass with seed 2024"));
  EXPECT_TRUE(log.Contains("Chords and ties pass with seed 2026"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
  // The messages are joined with line breaks, so the fragment cannot be put together from the end
  // of one entry and the start of the next. Three hits mean one per pass.
  EXPECT_EQ(CountOf([&] {
              std::string all;
              for (const auto& entry : log.entries()) all += entry.message + "\n";
              return all;
            }(),
                    "<color=green>finished testing</color>"),
            3);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / ChordsAndTiesRandomTester::kErrorLogFolder));
}

// The fault follows edit 10, so an edit count of exactly 10 shows that the pass stopped there and
// did not run to its planned end.
TEST(ChordsAndTiesRandomTesterTest, ErrorInTheTenthEditWritesTheHistoryUpToIt) {
  TemporaryCurrentFolder folder;
  testing_support::EngineFixture fixture;
  testing_support::LogCapture log;
  auto& tester = AddTester<TesterWithFault>(10, TesterWithFault::Fault::LogError);
  tester.TestRandomActions(ChordsAndTiesRandomTester::kEditsPerPass);
  EXPECT_EQ(tester.edits, 10);
  EXPECT_TRUE(tester.forceStopTests);
  EXPECT_FALSE(log.Contains("finished testing"));

  ASSERT_FALSE(tester.lastErrorLogPath().empty());
  const std::filesystem::path path = tester.lastErrorLogPath();
  EXPECT_EQ(path.parent_path(), "Error logs for Chords & Ties");
  EXPECT_EQ(path.filename().string().rfind("error log (", 0), 0u);
  EXPECT_TRUE(log.Contains("<color=red>finished with errors! (saved to " + path.string() + "</color>"));
  const std::string text = ReadFile(folder.path() / path);
  ASSERT_EQ(text.rfind("[Error] inconsistent ties\n\n\n\n\n\n", 0), 0u) << text.substr(0, 80);
  // Each edit leaves one line with its kind and one with its description, so ten edits give ten of
  // both. Kinds are matched as whole lines because AddNote is also the start of AddNoteToChord;
  // descriptions end in changing numbers, so only their start is compared.
  EXPECT_EQ(LinesMatching(text, Match::Whole, {"AddNote", "AddNoteToChord", "DeleteNote", "AddTie", "Transpose"}), 10);
  EXPECT_EQ(LinesMatching(text, Match::Start, {"Add note at ", "Add chord note at ", "Delete note at ", "Place tie at ",
                                          "Transpose notes by "}),
            10);
  // Nine copies in the history and the score as it is at the end.
  EXPECT_EQ(CountOf(text, "Title: "), 10);
  // Compares the tail of the file. If the file were shorter than the score text, the unsigned
  // subtraction would wrap and substr would throw, which fails the test as well.
  EXPECT_EQ(text.substr(text.size() - tester.score->ToStringButNotReally().size()),
            tester.score->ToStringButNotReally());
}

// The warning comes after edit 5 of 50, so a count of 50 shows that the pass went on.
TEST(ChordsAndTiesRandomTesterTest, WarningNeitherWritesNorStops) {
  TemporaryCurrentFolder folder;
  testing_support::EngineFixture fixture;
  testing_support::LogCapture log;
  auto& tester = AddTester<TesterWithFault>(5, TesterWithFault::Fault::LogWarning);
  tester.TestRandomActions(50);
  EXPECT_EQ(tester.edits, 50);
  EXPECT_TRUE(log.Contains("finished testing"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / ChordsAndTiesRandomTester::kErrorLogFolder));
}

TEST(ChordsAndTiesRandomTesterTest, FrameLoopRunsPassesAndAThrowingEditEndsItsPassWithAnErrorLog) {
  TemporaryCurrentFolder folder;
  testing_support::EngineFixture fixture;
  testing_support::LogCapture log;
  auto& tester = AddTester<TesterWithFault>(3, TesterWithFault::Fault::Throw);
  // At 60 frames a second 55 steps are about 0.92 s and the ten after them reach about 1.08 s, so
  // the first pass has to start close to one second in.
  fixture.Step(55);
  EXPECT_EQ(tester.edits, 0);
  fixture.Step(10);
  // The third edit throws after it was counted. The count stays at 3 only while the next pass has
  // not begun, so these ten steps must not be made much longer.
  EXPECT_EQ(tester.edits, 3);
  ASSERT_EQ(log.Count(engine::LogType::Exception), 1);
  const std::string text = ReadFile(folder.path() / tester.lastErrorLogPath());
  EXPECT_EQ(text.rfind("[Exception] ", 0), 0u);
  EXPECT_NE(text.find("edit failed"), std::string::npos);
  // The next pass starts 0.1 s later with a new history, and goes on past the third edit.
  fixture.Step(10);
  EXPECT_GT(tester.edits, 3);
}

TEST(ChordsAndTiesRandomTesterTest, FirstPassStartsFromOneWholeRest) {
  testing_support::EngineFixture fixture;
  auto& tester = AddTester<TesterWithFault>(0, TesterWithFault::Fault::LogWarning);
  // A pass of no edits still prepares the score, which shows the starting state untouched.
  tester.TestRandomActions(0);
  const Staff& staff = *tester.score->AllStaves[0];
  ASSERT_EQ(staff.Measures.size(), 1u);
  ASSERT_EQ(staff[0]->Count(), 1);
  EXPECT_TRUE(staff[0]->Notes[0]->IsRest);
  EXPECT_FLOAT_EQ(staff[0]->Notes[0]->Length.Value, 4);
  EXPECT_EQ(staff[0]->Bpm, 100);

  // From here the edits are called directly and their order matters. While the measure holds a
  // single entry, 0, 0 is the only place a tie or a note can go, whatever the random source
  // returns.
  Functional::SeededRandom random(1);
  StaffSelections selections;
  // A tie from the only entry to itself is described and changes nothing.
  const std::string before = tester.score->ToStringButNotReally();
  tester.PerformEdit(ActionType::AddTie, random, selections);
  // prints holds functions and not texts, so the second pair of parentheses produces the
  // description.
  EXPECT_EQ(tester.prints.back()(), "Place tie at 0, 0 | 0, 0");
  EXPECT_EQ(tester.score->ToStringButNotReally(), before);
  // A note added to the whole rest starts at time 0 of measure 0.
  tester.PerformEdit(ActionType::AddNote, random, selections);
  EXPECT_EQ(tester.prints.back()(), "Add note at 0, 0");
  EXPECT_FALSE(staff[0]->Notes[0]->IsRest);
  EXPECT_TRUE(staff[0]->Notes[0]->Pitch.has_value());
}
