/*
 * Turns a score into timed MIDI events: Export lays out the tracks, channels and ports, and a
 * fresh StaffTrackWriter per staff plays that staff's unfolded measures into its own track. The
 * writer keeps a running tick position and a map of open ties; a tied note is held back until its
 * last part arrives, a repeat jump intervenes or the staff ends. Each staff also writes its tempo,
 * time and key changes to track 0, which has to exist before the first event is added. A pitch
 * outside 0 to 127 ends the export with an exception.
 */
#include "io/midi/MidiScoreExporter.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <map>

#include "io/midi/MidiText.h"
#include "io/midi/MidiExportException.h"
#include "io/midi/MidiNoteRangeException.h"
#include "io/midi/MidiRepeatUnfolding.h"
#include "io/midi/MidiValueException.h"
#include "io/midi/TiedMidiNote.h"

namespace melodeck {

namespace {

constexpr int kConductorTrack = 0;
constexpr int kDrumChannel = 10;

bool IsBlank(const std::string& text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

int ProgramOf(PartInstrumentType instrument) {
  if (instrument == PartInstrumentType::Drums || instrument == PartInstrumentType::SolfegeVoice) return 0;
  return static_cast<int>(instrument);
}

// "C4" for middle C; sharps and flats as # and b.
std::string NoteName(const Pitch& pitch) {
  static constexpr char kSteps[] = "CDEFGAB";
  // The double modulo keeps negative steps in range: -1 becomes 6, which is B.
  std::string name(1, kSteps[((pitch.Step % 7) + 7) % 7]);
  if (pitch.Alter >= -2 && pitch.Alter <= 2) {
    name.append(static_cast<size_t>(std::abs(pitch.Alter)), pitch.Alter > 0 ? '#' : 'b');
  } else {
    // Alterations beyond a double sharp or flat are written as a number: 3 on C in octave 4 gives
    // C(3)4.
    name += "(" + std::to_string(pitch.Alter) + ")";
  }
  return name + std::to_string(pitch.Octave);
}

// MIDI stores the lower number of a time signature as a power of two: 4 becomes 2, 8 becomes 3.
int DenominatorPower(int beat) { return static_cast<int>(std::nearbyint(std::log2(static_cast<double>(beat)))); }

// Writes one staff's pass through its measures into its own track and the conductor track.
class StaffTrackWriter {
 public:
  StaffTrackWriter(MidiEventCollection& out, int track, int channel) : out_(out), track_(track), channel_(channel) {}

  void Write(const Staff& staff) {
    const Measure* previous = nullptr;
    int previousIndex = -1;
    int64_t measureStart = 0;
    for (int index : MidiRepeatUnfolding::PlayOrder(staff.Measures)) {
      // A jump (back to a repeat start, or past a skipped first ending) ends every tie in progress
      // on the last note played: its continuation is not what plays next.
      const bool jumped = previous != nullptr && index != previousIndex + 1;
      if (jumped) FinishTies();
      const Measure& measure = *staff[index];
      // Each measure starts on its barline: rounding inside a measure (a septuplet's notes of 137
      // ticks) does not carry into the next one, so every staff meets the same barlines.
      time_ = measureStart;
      // Advances by the nominal length whatever the notes add up to; a length of 3 quarters adds
      // 2880 ticks.
      measureStart += MidiScoreExporter::GetTicks(measure.TimeSignature.Length());
      WriteConductorEvents(measure, previous);
      WriteNotes(measure, index + 1, jumped);
      previous = &measure;
      previousIndex = index;
    }
    // Ties still open at the end of the staff would otherwise never sound.
    FinishTies();
  }

 private:
  // Changes against the measure played just before, or all three at the start.
  void WriteConductorEvents(const Measure& measure, const Measure* previous) {
    // After a jump back the previous measure is the one jumped from, so a tempo that changed
    // inside the repeat is set back for the second pass.
    if (previous == nullptr || measure.Bpm != previous->Bpm) {
      out_.AddEvent(kConductorTrack, MidiEvent::Tempo(time_, MidiScoreExporter::MicrosecondsPerQuarterNote(measure.Bpm)));
    }
    if (previous == nullptr || !measure.TimeSignature.Equals(previous->TimeSignature)) {
      out_.AddEvent(kConductorTrack, MidiEvent::TimeSignature(time_, measure.TimeSignature.NBeats,
                                                              DenominatorPower(measure.TimeSignature.Beat), 24, 8));
    }
    if (previous == nullptr || !measure.KeySignature.Equals(previous->KeySignature)) {
      out_.AddEvent(kConductorTrack,
                    MidiEvent::KeySignature(time_, measure.KeySignature.Fifths,
                                            measure.KeySignature.Mode == KeySignatureMode::Minor ? 1 : 0));
    }
  }

  void WriteNotes(const Measure& measure, int measureNumber, bool jumped) {
    for (size_t i = 0; i < measure.Notes.size(); ++i) {
      const Note& note = *measure.Notes[i];
      const float value = note.Length.Value;
      const int64_t ticks = MidiScoreExporter::GetTicks(value);
      // Runs before this entry's own notes are handled: each open tie grows by the entry, and a
      // tie begun below already starts with its full value, so nothing is counted twice.
      for (auto& [number, tie] : ties_) tie.Duration += value;
      if (!note.IsRest) {
        for (int k = 0; k < note.GetNoteCount(); ++k) {
          const Note& sounding = note.GetNote(k);
          if (!sounding.Pitch) continue;
          const int number = MidiScoreExporter::NoteNumber(*sounding.Pitch);
          if (number < 0 || number > 127) throw MidiNoteRangeException(NoteName(*sounding.Pitch), measureNumber);
          // A tie from before a jump was ended at the jump, so its end here sounds anew.
          WriteSounding(sounding, number, value, ticks, jumped && i == 0);
        }
      }
      time_ += ticks;
    }
  }

  void WriteSounding(const Note& sounding, int number, float value, int64_t ticks, bool tieStartMayBeBeforeJump) {
    if (sounding.IsStartOfTie) {
      // A note that both ends and starts a tie keeps the existing record. Three tied quarters from
      // tick 0 grow the duration to 1, 2 and 3 and are written once, at 0 for 2880 ticks.
      if (!ties_.contains(number)) ties_[number] = TiedMidiNote{time_, value};
      return;
    }
    if (!sounding.IsEndOfTie) {
      WriteNote(time_, ticks, number);
      return;
    }
    auto tie = ties_.find(number);
    if (tie != ties_.end()) {
      WriteNote(tie->second.StartTime, MidiScoreExporter::GetTicks(tie->second.Duration), number);
      ties_.erase(tie);
    } else if (tieStartMayBeBeforeJump) {
      WriteNote(time_, ticks, number);
    } else {
      throw MidiExportException("a tie ends on note " + std::to_string(number) + " at tick " + std::to_string(time_) +
                                " with no tie start before it");
    }
  }

  void FinishTies() {
    for (const auto& [number, tie] : ties_) WriteNote(tie.StartTime, MidiScoreExporter::GetTicks(tie.Duration), number);
    ties_.clear();
  }

  void WriteNote(int64_t start, int64_t ticks, int number) {
    out_.AddEvent(track_, MidiEvent::NoteOn(start, channel_, number, MidiScoreExporter::Velocity));
    out_.AddEvent(track_, MidiEvent::NoteOff(start + ticks, channel_, number, 0));
  }

  MidiEventCollection& out_;
  int track_;
  int channel_;
  int64_t time_ = 0;
  // Keyed by MIDI number, so a tie from G# to Ab is joined, and each number has at most one open
  // tie.
  std::map<int, TiedMidiNote> ties_;
};

}  // namespace

int64_t MidiScoreExporter::GetTicks(float duration) {
  const float ticks = duration * static_cast<float>(TicksPerQuarterNote);
  if (!std::isfinite(ticks)) throw MidiValueException("a note length that is no number");
  return static_cast<int64_t>(std::nearbyint(ticks));
}

int64_t MidiScoreExporter::MicrosecondsPerQuarterNote(float bpm) {
  // The negated comparison refuses NaN as well as 0 and below.
  if (!(bpm > 0.0f)) throw MidiValueException("a tempo of " + std::to_string(bpm) + " quarter notes per minute");
  // 120 gives 500000; 7 gives 8571428, the fraction dropped.
  const double microseconds = std::trunc(60000000.0 / static_cast<double>(bpm));
  if (microseconds > static_cast<double>(MidiEvent::MaxMicrosecondsPerQuarterNote)) {
    return MidiEvent::MaxMicrosecondsPerQuarterNote;
  }
  return static_cast<int64_t>(microseconds);
}

MidiEventCollection MidiScoreExporter::Export(const Score& score) {
  MidiEventCollection out(1, TicksPerQuarterNote);
  out.AddTrack();
  out.AddEvent(kConductorTrack,
               MidiEvent::Text(0, MetaEventType::SequenceTrackName, MidiText::FromUtf8(score.Title.value_or(""))));
  out.AddEvent(kConductorTrack,
               MidiEvent::Text(0, MetaEventType::Copyright, MidiText::FromUtf8(score.Author.value_or(""))));

  int counter = 1;
  int port = 0;
  for (const PartPtr& part : score.Parts) {
    // Parts other than drums take the channels in turn without 10, so fifteen of them fill
    // channels 1 to 9 and 11 to 16, and the sixteenth starts again at channel 1 on the next port.
    if (counter == kDrumChannel) counter = kDrumChannel + 1;
    if (counter > 16) {
      counter = 1;
      ++port;
    }
    const int channel = part->Instrument == PartInstrumentType::Drums ? kDrumChannel : counter;
    for (size_t s = 0; s < part->Staves.size(); ++s) {
      const int track = out.AddTrack();
      // Staves of a part share channel, program and port; only the first track gets the name.
      // MidiScoreImporter puts neighbouring tracks of one channel back into one part.
      if (s == 0) {
        const std::string name =
            IsBlank(part->Name) ? "P" + std::to_string(channel) : MidiText::FromUtf8(part->Name);
        out.AddEvent(track, MidiEvent::Text(0, MetaEventType::SequenceTrackName, name));
      }
      out.AddEvent(track, MidiEvent::ProgramChange(0, channel, ProgramOf(part->Instrument)));
      out.AddEvent(track, MidiEvent::Port(0, port));
      StaffTrackWriter(out, track, channel).Write(*part->Staves[s]);
    }
    counter = channel + 1;
  }
  return out;
}

}  // namespace melodeck
