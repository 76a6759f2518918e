/*
 * Runs random edits on a small score and reports what led up to a logged error. Start launches a
 * routine that calls RunPass again and again; each pass builds a new score, then picks weighted
 * edits and hands them to PerformEdit. Descriptions and score copies gather in prints as closures.
 * The log callback set up in Awake turns them into a file and sets forceStopTests, which the edit
 * loop checks before its next step.
 */
#include "devtools/scoretests/ChordsAndTiesRandomTester.h"

#include <chrono>
#include <filesystem>

#include "devtools/scoretests/LocalTimeStamp.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"
#include "functional/RandomSource.h"
#include "functional/WeightedRandom.h"
#include "score/LengthTypeExtensions.h"
#include "sheet/selections/StaffSelections.h"

namespace melodeck {

namespace {

const char* KindName(ChordsAndTiesRandomTester::ActionType type) {
  using ActionType = ChordsAndTiesRandomTester::ActionType;
  switch (type) {
    case ActionType::AddNote: return "AddNote";
    case ActionType::AddNoteToChord: return "AddNoteToChord";
    case ActionType::DeleteNote: return "DeleteNote";
    case ActionType::AddTie: return "AddTie";
    case ActionType::Transpose: return "Transpose";
  }
  // Reached only by a value outside the enum, since each listed kind returns in the switch.
  return "AddNote";
}

// Gives a changeable staff even from a const score, because the staves are reached through
// pointers. A score without staves makes at(0) throw.
Staff& StaffZero(const Score& score) { return *score.AllStaves.at(0); }

std::string Joined(const std::vector<NoteIndex>& positions) {
  std::string text;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) text += " | ";
    text += positions[i].ToString();
  }
  return text;
}

// Copies the positions out, so the loops and descriptions that follow work on a list of their own
// and not on the live selection.
template <class Seq>
std::vector<NoteIndex> ToList(const Seq& sequence) {
  std::vector<NoteIndex> list;
  for (const NoteIndex& index : sequence) list.push_back(index);
  return list;
}

// The staff replaces by time, so the note's index is first turned into its time within the
// measure. IndexInChord is not used: a position inside a chord replaces the whole chord.
void ReplaceAt(Staff& staff, const NoteIndex& position, const NotePtr& note) {
  const float time = staff[position.MeasureIndex]->CalculateTimeOfNoteAt(position.NoteIndexInMeasure);
  staff.ReplaceAtTimeWithOverflow(position.MeasureIndex, time, {note}, {0});
}

}  // namespace

// The weights add up to 18, so ties hold 10 of 18 shares and plain added notes 1 of 18.
ChordsAndTiesRandomTester::ChordsAndTiesRandomTester(std::optional<uint32_t> seed)
    : actions{{ActionType::AddNote, 1},
              {ActionType::AddNoteToChord, 3},
              {ActionType::DeleteNote, 1},
              {ActionType::AddTie, 10},
              {ActionType::Transpose, 3}},
      seed_(seed) {}

ChordsAndTiesRandomTester::~ChordsAndTiesRandomTester() {
  // The callback captures this, so it must be gone before the object is. OnDestroy sets the id to
  // 0, which keeps the removal from running twice.
  if (listenerId_ != 0) engine::Debug::RemoveMessageCallback(listenerId_);
}

void ChordsAndTiesRandomTester::Awake() {
  listenerId_ = engine::Debug::AddMessageCallback(
      [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        OnLogMessageReceived(message, stackTrace, type);
      });
}

void ChordsAndTiesRandomTester::Start() { StartRoutine(MainRoutine()); }

void ChordsAndTiesRandomTester::OnDestroy() {
  if (listenerId_ != 0) engine::Debug::RemoveMessageCallback(listenerId_);
  listenerId_ = 0;
}

engine::Routine ChordsAndTiesRandomTester::MainRoutine() {
  co_yield engine::WaitForSeconds{1};
  for (;;) {
    RunPass();
    co_yield engine::WaitForSeconds{0.1f};
  }
}

void ChordsAndTiesRandomTester::RunPass() {
  prints.clear();
  // Without this reset, one failed pass would keep the edit loop of every later pass from
  // starting.
  forceStopTests = false;
  try {
    TestRandomActions(kEditsPerPass);
  } catch (const std::exception& e) {
    // Catching here lets the routine go on to its next pass; the logged exception reaches
    // OnLogMessageReceived through the callback.
    engine::Debug::LogException(e);
  }
}

uint32_t ChordsAndTiesRandomTester::NextPassSeed() {
  // With seed 7 the passes use 7, 8, 9 and so on, wrapping around at the unsigned limit. The clock
  // value used otherwise is cut to its low 32 bits.
  const uint32_t pass = passesStarted_++;
  if (seed_) return *seed_ + pass;
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The generator is local and made from the logged seed, so a pass's draws depend on that seed and
// on the code's order of drawing. Adding or moving a draw changes what an old seed replays.
void ChordsAndTiesRandomTester::TestRandomActions(int numberOfActions) {
  score = Score::GetInitializedScore();
  float totalWeight = 0;
  for (const ActionAndWeight& action : actions) totalWeight += action.Weight;
  const uint32_t passSeed = NextPassSeed();
  engine::Debug::Log("Chords and ties pass with seed " + std::to_string(passSeed));
  Functional::SeededRandom random(passSeed);
  StaffSelections selections;
  // Replaces whatever measures the initialized score had, so each pass starts from a single
  // measure with one rest.
  StaffZero(*score).Measures = {CreateDefaultMeasure()};

  for (int i = 0; i < numberOfActions && !forceStopTests; ++i) {
    const ActionAndWeight chosen = Functional::WeightedRandom::Choose(
        actions, [](const ActionAndWeight& action) { return action.Weight; }, totalWeight, random);
    const std::string kind = KindName(chosen.Type);
    // Recorded before the edit runs, so an edit that throws is still the last one named in the
    // history.
    prints.emplace_back([kind] { return kind; });
    PerformEdit(chosen.Type, random, selections);
    // The closure runs later, if at all, when the score has moved on; it therefore holds a copy
    // made now. These copies stay in memory until the next pass clears prints.
    auto copy = std::make_shared<const Score>(*score);
    prints.emplace_back([copy] { return copy->ToStringButNotReally(); });
  }
  if (!forceStopTests) engine::Debug::Log("<color=green>finished testing</color>");
}

void ChordsAndTiesRandomTester::PerformEdit(ActionType type, Functional::RandomSource& random,
                                            StaffSelections& selections) {
  Staff& staff = StaffZero(*score);
  const auto describe = [this](std::string text) { prints.emplace_back([text = std::move(text)] { return text; }); };
  switch (type) {
    case ActionType::AddNote: {
      const NoteIndex position = GetRandomNoteIndex(*score, random);
      const NotePtr note = GenerateRandomNote(random);
      describe("Add note at " + position.ToString());
      ReplaceAt(staff, position, note);
      break;
    }
    case ActionType::AddNoteToChord: {
      selections.DeselectAll();
      // Range leaves out its upper bound, as the index draws below also rely on, so this picks one
      // or two times.
      SelectRandomNotes(*score, selections, random, random.Range(1, 3));
      const std::vector<NoteIndex> positions = ToList(selections.IterateSelectedNoteIndexes());
      describe("Add chord note at " + Joined(positions));
      for (const NoteIndex& position : positions) {
        const NotePtr& note = staff[position];
        NotePtr chord;
        // An existing chord is copied and extended. A rest has no pitch to keep, so a random note
        // of its length starts the chord; a single note becomes the first member of a new one.
        // After the common AddToChord, a former rest or single note is a chord of two.
        if (note->IsChord()) {
          chord = Note::Copy(*note);
        } else if (note->IsRest) {
          chord = Note::CreateChordedNote(GenerateRandomNoteInChord(random, *note));
        } else {
          chord = Note::CreateChordedNote(Note::Copy(*note));
        }
        chord->AddToChord(GenerateRandomNoteInChord(random, *note));
        ReplaceAt(staff, position, chord);
      }
      break;
    }
    case ActionType::DeleteNote: {
      const NoteIndex position = GetRandomNoteIndex(*score, random);
      describe("Delete note at " + position.ToString());
      staff.DeleteNote(position.MeasureIndex, position.NoteIndexInMeasure, position.IndexInChord);
      break;
    }
    case ActionType::AddTie: {
      NoteIndex first = GetRandomNoteIndex(*score, random);
      NoteIndex second = GetRandomNoteIndex(*score, random);
      // Both ends are drawn independently, so they may come in either order or be the same note;
      // the swap makes sure PlaceTie never gets a second end that lies before the first.
      if (second.ComesBefore(first)) std::swap(first, second);
      describe("Place tie at " + first.ToString() + " | " + second.ToString());
      staff.PlaceTie(first, second);
      break;
    }
    case ActionType::Transpose: {
      selections.DeselectAll();
      SelectRandomNotes(*score, selections, random, random.Range(1, 6));
      const std::vector<NoteIndex> positions = ToList(selections.IterateSelectedNoteIndexesIncludingNotesInChords());
      // Gives -12 to 12, up to an octave either way, with 0 possible.
      const int semitones = random.Range(-12, 13);
      describe("Transpose notes by " + std::to_string(semitones) + " semitones at " + Joined(positions));
      staff.Transpose(positions, semitones, true);
      break;
    }
  }
}

void ChordsAndTiesRandomTester::OnLogMessageReceived(const std::string& logString, const std::string& stackTrace,
                                                     engine::LogType type) {
  // Has to come first, because the Log call at the end goes to the same log this method listens
  // to.
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  std::string history;
  // Here the stored closures are finally evaluated, in the order the edits were made.
  for (const auto& print : prints) history += print() + "\n";
  // An error can be logged before the first pass has made a score; the last section is then empty.
  const std::string scoreNow = score ? score->ToStringButNotReally() : std::string();
  const std::string path = std::string(kErrorLogFolder) + "/" + "error log (" + LocalTimeStamp() + ").txt";
  engine::FileSystem::CreateDirectories(kErrorLogFolder);
  engine::FileSystem::WriteAllTextAtomic(path, "[" + std::string(engine::ToString(type)) + "] " + logString + "\n\n" +
                                                   stackTrace + "\n\n\n\n" + history + "\n\n\n\n" + scoreNow);
  lastErrorLogPath_ = path;
  engine::Debug::Log("<color=red>finished with errors! (saved to " + path + "</color>");
  // The loop reads this flag between edits, so an edit that only logs an error still finishes and
  // has its score copy recorded.
  forceStopTests = true;
}

MeasurePtr ChordsAndTiesRandomTester::CreateDefaultMeasure() {
  auto measure = std::make_shared<Measure>();
  measure->TimeSignature = TimeSignature(4, 4);
  measure->Bpm = 100;
  measure->Clef = Clef(ClefType::Treble, 0);
  measure->KeySignature = KeySignature(KeySignatureMode::Major, 0);
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  // Four quarter notes, which fills the 4/4 measure exactly.
  rest->Length = Length(4.0f);
  measure->Notes.push_back(rest);
  return measure;
}

// Draws the measure first and the note within it second, so a note in a sparse measure is likelier
// than one in a full measure. Needs at least one measure and a note in each. A plain note or rest
// gets -1 as its chord index; a chord of three gets 0, 1 or 2.
NoteIndex ChordsAndTiesRandomTester::GetRandomNoteIndex(const Score& score, Functional::RandomSource& random) {
  const Staff& staff = StaffZero(score);
  const int measureIndex = random.Range(0, static_cast<int>(staff.Measures.size()));
  const Measure& measure = *staff[measureIndex];
  const int noteIndex = random.Range(0, measure.Count());
  const Note& note = *measure[noteIndex];
  const int indexInChord = note.IsChord() ? random.Range(0, static_cast<int>(note.ChordNotes.size())) : -1;
  return {measureIndex, noteIndex, indexInChord};
}

void ChordsAndTiesRandomTester::SelectRandomNotes(const Score& score, StaffSelections& selections,
                                                  Functional::RandomSource& random, int count) {
  // Draws are independent, so the same note can come up more than once.
  for (int i = 0; i < count; ++i) selections.SelectNote(StaffZero(score), GetRandomNoteIndex(score, random));
}

NotePtr ChordsAndTiesRandomTester::GenerateRandomNote(Functional::RandomSource& random) {
  auto note = std::make_shared<Note>();
  note->Length = GenerateRandomLength(random);
  note->Pitch = GenerateRandomPitch(random);
  return note;
}

// Takes the length from the given note, so the members of a chord stay equally long; only the
// pitch is random, and it may match one already there.
NotePtr ChordsAndTiesRandomTester::GenerateRandomNoteInChord(Functional::RandomSource& random, const Note& note) {
  auto chordNote = std::make_shared<Note>();
  chordNote->Length = note.Length;
  chordNote->Pitch = GenerateRandomPitch(random);
  return chordNote;
}

Length ChordsAndTiesRandomTester::GenerateRandomLength(Functional::RandomSource& random) {
  const auto type = static_cast<LengthType>(random.Range(4, 9));
  const bool dotted = random.Range(0, 2) == 1;
  // A dot adds half the length: a value of 1 becomes 1.5. Half of the draws are dotted.
  const float value = LengthTypeExtensions::ToFloatValue(type) * (dotted ? 1.5f : 1.0f);
  return Length(value, type, dotted, std::nullopt);
}

Pitch ChordsAndTiesRandomTester::GenerateRandomPitch(Functional::RandomSource& random) {
  // Separate statements fix the order of the draws, which function arguments would not. The ranges
  // give octave 1 or 2, step 0 to 6 and alter -1 to 1.
  const int octave = random.Range(1, 3);
  const int step = random.Range(0, 7);
  const int alter = random.Range(-1, 2);
  return Pitch(octave, step, alter);
}

}  // namespace melodeck
