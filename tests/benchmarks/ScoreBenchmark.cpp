/*
 * Times edits, copies, saves and loads of generated scores and prints how their cost grows with
 * size. At static initialisation kRegistered takes the list from Operations and registers one
 * benchmark per operation and size, with the table last. RunOperation gets the shared score from
 * Fixture, runs the untimed preparation, times each edit by hand and restores the score where
 * needed, then stores the median in Timings, which PrintGrowth reads. Operations of one size share
 * one score, so what one of them leaves changed is what the next one starts from.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "score/SaveLoad.h"
#include "score/Score.h"
#include "score/ScoreFile.h"

// Score model operations over synthetic scores of 100 to 10 000 measures by 1 to 32 staves. Every
// operation is timed by hand around the edit alone (set-up and restoring the score are left out),
// and the last benchmark prints each operation's median time per size and its growth exponents:
// the slope of log time over log measures at each staff count, and over log staves at each
// measure count.

using namespace melodeck;

namespace {

// The model's operations are timed in this thread's processor time, which other work on a shared
// machine changes least; the file operations, which wait for the disk, in wall time.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

const int kMeasureCounts[] = {100, 1000, 10000};
const int kStaffCounts[] = {1, 4, 32};

NotePtr NoteOf(float value, Pitch pitch) {
  auto note = std::make_shared<Note>();
  note->Length = Length(value);
  note->Pitch = pitch;
  return note;
}

NotePtr RestOf(float value) {
  auto rest = std::make_shared<Note>();
  rest->Length = Length(value);
  rest->IsRest = true;
  return rest;
}

NotePtr ChordOf(float value, Pitch high, Pitch low) {
  NotePtr chord = Note::CreateChordedNote(NoteOf(value, high));
  chord->AddToChord(NoteOf(value, low));
  return chord;
}

// Four kinds of 4/4 measures in turn: quarters with a chord; eighths, a rest and a note tied into
// the next measure; the tie's end and a slur; a whole note. Every eighth measure opens a repeat
// section that ends with a first ending of two measures and a second ending after it.
MeasurePtr SyntheticMeasure(int index) {
  auto measure = std::make_shared<Measure>();
  measure->TimeSignature = TimeSignature(4, 4);
  measure->Clef = Clef(ClefType::Treble, 0);
  measure->KeySignature = KeySignature(KeySignatureMode::Major, 0);
  measure->Bpm = 120;
  // The second argument counts scale steps up from C, so E is 2 and B is 6, and the next C is step
  // 0 of octave 5.
  const Pitch c4(4, 0, 0), d4(4, 1, 0), e4(4, 2, 0), f4(4, 3, 0), g4(4, 4, 0), a4(4, 5, 0), b4(4, 6, 0), c5(5, 0, 0);
  // Each kind adds up to four beats; the second is 0.5 + 0.5 + 1 + 1 + 1. Its last note and the
  // first note of the third kind are both g4, as a tie needs, and since the measure counts are
  // multiples of four, no score ends inside such a tie.
  switch (index % 4) {
    case 0:
      measure->Notes = {NoteOf(1, c4), NoteOf(1, e4), ChordOf(2, g4, e4)};
      break;
    case 1:
      measure->Notes = {NoteOf(0.5f, d4), NoteOf(0.5f, d4), NoteOf(1, f4), RestOf(1), NoteOf(1, g4)};
      measure->Notes.back()->IsStartOfTie = true;
      break;
    case 2:
      measure->Notes = {NoteOf(1, g4), NoteOf(1, a4), NoteOf(2, b4)};
      measure->Notes[0]->IsEndOfTie = true;
      measure->Notes[1]->IsStartOfSlur = true;
      measure->Notes[2]->IsEndOfSlur = true;
      break;
    default:
      measure->Notes = {NoteOf(4, c5)};
      break;
  }
  // Measure 8 opens a repeat, 12 and 13 are its first ending with the repeat end on 13, and 14 is
  // the second ending; the rest get ending number 0.
  const int place = index % 8;
  measure->HasRepeatStart = place == 0;
  measure->HasRepeatEnd = place == 5;
  measure->RepeatEndingNumber = place == 4 || place == 5 ? 1 : place == 6 ? 2 : 0;
  return measure;
}

ScorePtr SyntheticScore(int measures, int staves) {
  auto staff = std::make_shared<Staff>();
  for (int i = 0; i < measures; ++i) staff->Measures.push_back(SyntheticMeasure(i));
  std::vector<PartPtr> parts;
  for (int s = 0; s < staves; ++s) {
    auto part = std::make_shared<Part>();
    part->Name = "Part " + std::to_string(s);
    part->Staves.push_back(s == 0 ? staff : std::make_shared<Staff>(*staff));
    parts.push_back(part);
  }
  auto score = std::make_shared<Score>(parts);
  score->Title = "Benchmark";
  score->Author = "Melodeck";
  return score;
}

// The score of the size being measured; built once per size, as the benchmarks run size by size.
struct Fixture {
  int measures = 0;
  int staves = 0;
  ScorePtr score;

  static Fixture& Of(int measureCount, int staffCount) {
    static Fixture fixture;
    if (fixture.measures != measureCount || fixture.staves != staffCount) {
      // The old score is let go before the new one is built, so two large ones aren't held here
      // together. A reference to the old score must not be kept across a call for another size.
      fixture.score.reset();
      fixture.score = SyntheticScore(measureCount, staffCount);
      fixture.measures = measureCount;
      fixture.staves = staffCount;
    }
    return fixture;
  }
};

// Seconds per operation, by operation name and then by (measures, staves).
std::map<std::string, std::map<std::pair<int, int>, double>>& Timings() {
  static std::map<std::string, std::map<std::pair<int, int>, double>> timings;
  return timings;
}

std::map<std::string, std::map<std::pair<int, int>, std::vector<double>>>& Samples() {
  static std::map<std::string, std::map<std::pair<int, int>, std::vector<double>>> samples;
  return samples;
}

std::vector<std::string>& OperationOrder() {
  static std::vector<std::string> order;
  return order;
}

// In a folder of its own: an atomic save looks through the target's folder for leftovers.
std::filesystem::path BenchmarkFile(const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "melodeck-score-benchmark";
  std::filesystem::create_directories(folder);
  return folder / name;
}

// There is one list per staff of the score, even where only the first few are filled; the others
// stay empty. The last measure is included, and the staff count asked for must not exceed the
// score's own.
std::vector<std::vector<NoteIndex>> AllNotesOfMeasures(const Score& score, int first, int last, int staves) {
  std::vector<std::vector<NoteIndex>> lists(score.AllStaves.size());
  for (int s = 0; s < staves; ++s) {
    const Staff& staff = *score.AllStaves[static_cast<size_t>(s)];
    for (int m = first; m <= last; ++m) {
      for (int n = 0; n < staff[m]->Count(); ++n) lists[static_cast<size_t>(s)].emplace_back(m, n, -1);
    }
  }
  return lists;
}

// The notes an operation works on, listed before it is timed.
std::vector<std::vector<NoteIndex>>& Selection() {
  static std::vector<std::vector<NoteIndex>> selection;
  return selection;
}

// One operation: `timed` is the edit measured; `prepare` (once per size) and `restore` (after
// every edit) are not measured.
struct Operation {
  // Operations fills these fields by position, so their order matters: an entry ending in {}, {},
  // true has no restore, no preparation and wall time.
  std::string name;
  std::function<void(Score&, int iteration)> timed;
  std::function<void(Score&, int iteration)> restore;
  std::function<void(Score&)> prepare;
  // Timed in wall time (the file operations), else in processor time.
  bool wallTime = false;
};

// The score file's bytes of the score being measured, and the file saved from them.
std::vector<uint8_t>& FileBytes() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

void PrepareFile(Score& score) {
  ScoreFileWriter writer;
  ScoreFile::Save(writer, score);
  FileBytes() = writer.Bytes();
  SaveLoad::SaveScore(score, BenchmarkFile("load.ottavel"));
}

std::vector<Operation> Operations() {
  const Pitch c4(4, 0, 0);
  std::vector<Operation> ops;
  // The quarter replaces one of the same length, so the measure keeps its shape and nothing has to
  // be restored. Clearing the change records is part of the timed edit, here and in the others
  // that do it.
  ops.push_back({"insert at start",
                 [c4](Score& score, int) {
                   score.ClearChanges();
                   score.ReplaceAtTimeWithOverflow(0, 0, 0, {NoteOf(1, c4)}, {0});
                 },
                 {}});
  // Two beats from time 3 of a four-beat measure run one beat past the end of the score. The
  // restore deletes the last measure, so that the score doesn't grow with each iteration.
  ops.push_back({"insert at end",
                 [c4](Score& score, int) {
                   score.ClearChanges();
                   const int last = static_cast<int>(score.AllStaves[0]->Measures.size()) - 1;
                   score.ReplaceAtTimeWithOverflow(0, last, 3, {NoteOf(2, c4)}, {0});
                 },
                 [](Score& score, int) {
                   score.DeleteMeasures({static_cast<int>(score.AllStaves[0]->Measures.size()) - 1});
                 }});
  // Half the measure count, rounded down to a multiple of four, gives a measure of the first kind:
  // 100 measures give 50 / 4 * 4 = 48. Its note 1 is the quarter e4 at time 1, which is what the
  // restore puts back, so the next iteration finds a note to delete.
  ops.push_back({"delete note",
                 [](Score& score, int) {
                   score.ClearChanges();
                   std::vector<std::vector<NoteIndex>> lists(score.AllStaves.size());
                   lists[0] = {NoteIndex(static_cast<int>(score.AllStaves[0]->Measures.size()) / 2 / 4 * 4, 1, -1)};
                   score.DeleteNotes(lists);
                 },
                 [](Score& score, int) {
                   const int m = static_cast<int>(score.AllStaves[0]->Measures.size()) / 2 / 4 * 4;
                   score.ReplaceAtTimeWithOverflow(0, m, 1, {NoteOf(1, Pitch(4, 2, 0))}, {0});
                 }});
  // One measure further is the second kind, 49 in a score of 100, whose first two notes are both
  // d4 and can be tied. Without the restore only the first iteration would have a new tie to
  // place.
  ops.push_back({"tie",
                 [](Score& score, int) {
                   score.ClearChanges();
                   const int m = static_cast<int>(score.AllStaves[0]->Measures.size()) / 2 / 4 * 4 + 1;
                   score.AllStaves[0]->PlaceTie({m, 0, -1}, {m, 1, -1});
                 },
                 [](Score& score, int) {
                   const int m = static_cast<int>(score.AllStaves[0]->Measures.size()) / 2 / 4 * 4 + 1;
                   score.AllStaves[0]->DeleteDecorator_Tie({m, 0, -1});
                 }});
  ops.push_back({"whole-staff repair",
                 [](Score& score, int) {
                   score.ClearChanges();
                   score.AllStaves[0]->FixTiesAndSlurs(0, -1);
                 },
                 {}});
  // Going up and down in turn keeps the pitches from climbing with each iteration. Only staff 0 is
  // selected here, so the selection stays one measure while the score around it grows.
  ops.push_back({"transpose one measure",
                 [](Score& score, int iteration) {
                   score.ClearChanges();
                   score.Transpose(Selection(), iteration % 2 == 0 ? 1 : -1, true);
                 },
                 {},
                 [](Score& score) {
                   const int m = static_cast<int>(score.AllStaves[0]->Measures.size()) / 2;
                   Selection() = AllNotesOfMeasures(score, m, m, 1);
                 }});
  ops.push_back({"transpose whole score",
                 [](Score& score, int iteration) {
                   score.ClearChanges();
                   score.Transpose(Selection(), iteration % 2 == 0 ? 1 : -1, true);
                 },
                 {},
                 [](Score& score) {
                   const int last = static_cast<int>(score.AllStaves[0]->Measures.size()) - 1;
                   Selection() = AllNotesOfMeasures(score, 0, last, static_cast<int>(score.AllStaves.size()));
                 }});
  ops.push_back({"key change",
                 [](Score& score, int iteration) {
                   score.ClearChanges();
                   std::vector<bool> success;
                   score.ChangeKeySignature({0}, KeySignature(KeySignatureMode::Major, iteration % 2 == 0 ? 2 : 0),
                                            true, success);
                 },
                 {}});
  // Each edit needs measures of 4/4 to turn into 3/4, so RunOperation gives it a fresh copy, which
  // it picks out by this very name.
  ops.push_back({"time signature of the whole score",
                 [](Score& score, int) {
                   score.ClearChanges();
                   const int last = static_cast<int>(score.AllStaves[0]->Measures.size()) - 1;
                   score.ChangeTimeSignature({IndexRange(0, last)}, 3, 4);
                 },
                 {}});
  ops.push_back({"add measure at start",
                 [](Score& score, int) {
                   score.ClearChanges();
                   score.AddMeasures({0}, 1, true);
                 },
                 [](Score& score, int) { score.DeleteMeasures({0}); }});
  // The copy is destroyed before the lambda returns, so its release is in the time too, as it is
  // for the loaded scores further down.
  ops.push_back({"deep copy",
                 [](Score& score, int) {
                   const Score copy(score);
                   benchmark::DoNotOptimize(copy.AllStaves.data());
                 },
                 {}});
  ops.push_back({"change records",
                 [](Score& score, int) {
                   score.ClearChanges();
                   for (const StaffPtr& staff : score.AllStaves) {
                     for (int m = 0; m < static_cast<int>(staff->Measures.size()); ++m) {
                       staff->Changes().AddMeasureChange(m, MeasureChangeType::Change);
                     }
                   }
                   benchmark::DoNotOptimize(score.CalculateMeasureChanges());
                 },
                 {}});
  ops.push_back({"save to disk",
                 [](Score& score, int) { SaveLoad::SaveScore(score, BenchmarkFile("save.ottavel")); },
                 {}, {}, true});
  // A floor for the save above: the bytes are ready beforehand, so only the file calls are timed,
  // with fsync's wait for the disk among them.
  ops.push_back({"plain write and sync of the bytes",
                 [](Score&, int) {
                   const std::vector<uint8_t>& bytes = FileBytes();
                   const std::filesystem::path path = BenchmarkFile("plain.ottavel");
                   const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                   if (fd < 0) return;
                   size_t done = 0;
                   // write may take fewer bytes than it was offered, so each round goes on from
                   // where the last one stopped: 60 of 100 taken leaves 40 for the next.
                   while (done < bytes.size()) {
                     const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                     if (n <= 0) break;
                     done += static_cast<size_t>(n);
                   }
                   ::fsync(fd);
                   ::close(fd);
                 },
                 {}, PrepareFile, true});
  ops.push_back({"load from disk",
                 [](Score&, int) {
                   ScorePtr loaded = SaveLoad::LoadScore(BenchmarkFile("load.ottavel"));
                   benchmark::DoNotOptimize(loaded.get());
                 },
                 {}, PrepareFile, true});
  ops.push_back({"load from memory",
                 [](Score&, int) {
                   ScoreFileReader reader(FileBytes());
                   ScorePtr loaded = ScoreFile::Load(reader);
                   benchmark::DoNotOptimize(loaded.get());
                 },
                 {}, PrepareFile, true});
  return ops;
}

void RunOperation(benchmark::State& state, const Operation& op, int measures, int staves) {
  Score& score = *Fixture::Of(measures, staves).score;
  // Runs on each call, and the library may call this function several times for one size while it
  // looks for an iteration count.
  if (op.prepare) op.prepare(score);
  // Operations that rebuild the whole staff work on a fresh copy every time.
  const bool onCopy = op.name == "time signature of the whole score";
  // Every edit's time, over all runs of this benchmark; the table takes their median, which other
  // work on a shared machine moves least.
  std::vector<double>& samples = Samples()[op.name][{measures, staves}];
  int iteration = 0;
  for (auto _ : state) {
    std::unique_ptr<Score> copy = onCopy ? std::make_unique<Score>(score) : nullptr;
    Score& target = copy ? *copy : score;
    const double start = op.wallTime ? WallSeconds() : ThreadSeconds();
    op.timed(target, iteration);
    const double seconds = (op.wallTime ? WallSeconds() : ThreadSeconds()) - start;
    // Goes with UseManualTime at registration: the library counts only this figure, so copying and
    // restoring don't show in the result.
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
    if (op.restore) op.restore(target, iteration);
    ++iteration;
  }
  // nth_element reorders what it works on, so it gets a copy. With an even count the upper of the
  // two middle values is taken: the third smallest of four.
  std::vector<double> sorted = samples;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  Timings()[op.name][{measures, staves}] = sorted[sorted.size() / 2];
}

// Least-squares slope of log y over log x. Times of 1, 10 and 100 at 100, 1000 and 10000 measures
// give, in powers of ten, x = 2, 3, 4 and y = 0, 1, 2, so (3 * 11 - 9 * 3) / (3 * 29 - 9 * 9) = 1,
// linear growth. It needs positive values and at least two different x, or the divisor is zero.
double Slope(const std::vector<std::pair<double, double>>& points) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& [x, y] : points) {
    sx += std::log(x);
    sy += std::log(y);
    sxx += std::log(x) * std::log(x);
    sxy += std::log(x) * std::log(y);
  }
  const double n = static_cast<double>(points.size());
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

std::string Duration(double seconds) {
  char text[32];
  if (seconds < 1e-3) {
    std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
  } else if (seconds < 1.0) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  }
  return text;
}

void PrintGrowth(benchmark::State& state) {
  for (auto _ : state) {
  }
  std::printf("\nScore model growth (median time per operation: processor time of the edits, wall time of the\n"
              "file operations; exponents are log-log slopes over measures at 1, 4, 32 staves and over staves)\n");
  std::printf("%-34s", "operation");
  for (int s : kStaffCounts) {
    for (int m : kMeasureCounts) std::printf(" %11s", (std::to_string(m) + "x" + std::to_string(s)).c_str());
  }
  for (int s : kStaffCounts) std::printf(" %7s", ("m@" + std::to_string(s)).c_str());
  for (int m : kMeasureCounts) std::printf(" %7s", ("s@" + std::to_string(m)).c_str());
  std::printf("\n");
  // The kept order is that of registration; Timings itself would give the names sorted.
  for (const std::string& name : OperationOrder()) {
    // An operation that was filtered out gets an empty map here and a row of dashes.
    const auto& times = Timings()[name];
    std::printf("%-34s", name.c_str());
    for (int s : kStaffCounts) {
      for (int m : kMeasureCounts) {
        auto it = times.find({m, s});
        std::printf(" %11s", it == times.end() ? "-" : Duration(it->second).c_str());
      }
    }
    auto exponent = [&](auto pointsOf) {
      std::vector<std::pair<double, double>> points = pointsOf();
      // One point has no slope, so a run limited to a single size prints a dash.
      if (points.size() < 2) return std::string("-");
      char text[16];
      std::snprintf(text, sizeof text, "%.2f", Slope(points));
      return std::string(text);
    };
    for (int s : kStaffCounts) {
      std::printf(" %7s", exponent([&] {
                    std::vector<std::pair<double, double>> points;
                    for (int m : kMeasureCounts) {
                      // A time of zero, which a coarse clock can give, has no logarithm and is
                      // left out.
                      if (auto it = times.find({m, s}); it != times.end() && it->second > 0) points.emplace_back(m, it->second);
                    }
                    return points;
                  }).c_str());
    }
    for (int m : kMeasureCounts) {
      std::printf(" %7s", exponent([&] {
                    std::vector<std::pair<double, double>> points;
                    for (int s : kStaffCounts) {
                      if (auto it = times.find({m, s}); it != times.end() && it->second > 0) points.emplace_back(s, it->second);
                    }
                    return points;
                  }).c_str());
    }
    std::printf("\n");
  }
  std::fflush(stdout);
}

// Size by size, every operation, then the table.
const bool kRegistered = [] {
  // Static because the registered lambdas keep references to its elements and run long after this
  // one has returned.
  static const std::vector<Operation> ops = Operations();
  for (const Operation& op : ops) OperationOrder().push_back(op.name);
  for (int staves : kStaffCounts) {
    for (int measures : kMeasureCounts) {
      // Operations are the innermost loop, so Fixture builds each score once; with sizes inside,
      // it would be rebuilt for every benchmark.
      for (const Operation& op : ops) {
        const std::string name = "Score/" + op.name + "/" + std::to_string(measures) + "x" + std::to_string(staves);
        benchmark::RegisterBenchmark(name.c_str(), [&op, measures, staves](benchmark::State& state) {
          RunOperation(state, op, measures, staves);
        })->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
      }
    }
  }
  // Registered last so that the medians are there when it runs. One iteration keeps the library
  // from repeating it to fill a minimum time.
  benchmark::RegisterBenchmark("Score/growth exponents", PrintGrowth)->Iterations(1);
  return true;
}();

}  // namespace
