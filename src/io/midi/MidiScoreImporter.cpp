/*
 * Builds a score from MIDI events in a fixed order: the measure grid first, on the first staff,
 * then one staff per track with a copy of that grid, then instruments and names, then the notes,
 * and finally the clean-up passes. Staff s belongs to track firstNoteTrack + s, which is how
 * names, instruments and notes find their track. Neighbouring tracks whose first notes use the
 * same channel become staves of one part. Too many measures or staves throw before any note is
 * placed.
 */
#include "io/midi/MidiScoreImporter.h"

#include <algorithm>

#include "io/midi/MidiImportException.h"
#include "score/PartInstrumentTypeExtensions.h"

namespace melodeck {

namespace {

constexpr int kDrumChannel = 10;

bool HasNoteOn(const std::vector<MidiEvent>& track) {
  return std::any_of(track.begin(), track.end(), [](const MidiEvent& e) { return e.IsNoteOn(); });
}

// The channel of the track's first note-on, or none.
std::optional<int> FirstNoteChannel(const std::vector<MidiEvent>& track) {
  for (const MidiEvent& event : track) {
    if (event.IsNoteOn()) return event.GetChannel();
  }
  return std::nullopt;
}

PartPtr NewPart() {
  auto part = std::make_shared<Part>();
  part->Instrument = PartInstrumentType::AcousticGrandPiano;
  return part;
}

PartInstrumentType InstrumentOf(const std::vector<MidiEvent>& track) {
  auto instrument = PartInstrumentType::AcousticGrandPiano;
  for (const MidiEvent& event : track) {
    // No early exit: the last program change decides, and one on channel 10 means drums whatever
    // its program number.
    if (!event.IsProgramChange()) continue;
    instrument = event.GetChannel() == kDrumChannel ? PartInstrumentType::Drums
                                                    : static_cast<PartInstrumentType>(event.Program());
  }
  return instrument;
}

std::string NameOf(const std::vector<MidiEvent>& track, PartInstrumentType instrument) {
  for (const MidiEvent& event : track) {
    if (event.IsMeta(MetaEventType::SequenceTrackName)) {
      std::string name = event.TextAsUtf8();
      if (!name.empty()) return name;
      // Only the first track name counts; if it is empty, the instrument's name stands in.
      break;
    }
  }
  return PartInstrumentTypeExtensions::ToLocalizedName(instrument);
}

// The meta events the measure grid is built from: track 0's, with the tempo events of every
// other track of a format-1 file merged in by time (many files keep their tempo map elsewhere).
// At equal times the events keep their track order.
std::vector<MidiEvent> ConductorEvents(const MidiEventCollection& file) {
  std::vector<MidiEvent> events;
  for (int t = 0; t < file.Tracks(); ++t) {
    if (t > 0 && file.MidiFileType() != 1) break;
    for (const MidiEvent& event : file[t]) {
      if (t == 0 ? event.IsMeta() : event.IsMeta(MetaEventType::SetTempo)) events.push_back(event);
    }
  }
  // Tracks were appended one after another, so tempo events of later tracks have to be moved to
  // their times.
  std::stable_sort(events.begin(), events.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.AbsoluteTime < b.AbsoluteTime; });
  return events;
}

}  // namespace

ScorePtr MidiScoreImporter::Import(MidiEventCollection midiFile, float minRestLength) {
  static const std::vector<MidiEvent> kNoEvents;
  auto score = std::make_shared<Score>();
  auto firstStaff = std::make_shared<Staff>();
  score->Parts.push_back(NewPart());
  score->Parts[0]->Staves.push_back(firstStaff);

  int64_t endTime = 0;
  for (int t = 0; t < midiFile.Tracks(); ++t) {
    for (const MidiEvent& event : midiFile[t]) {
      if (event.IsEndOfTrack()) endTime = std::max(endTime, event.AbsoluteTime);
    }
  }
  midiFile.ConvertToFormat1();
  const int trackCount = midiFile.Tracks();
  // A format-1 file whose track 0 holds no notes starts its staves at track 1. If that is the only
  // track, index 1 lies past the end and the lookup below gives an empty list, leaving one staff
  // without notes.
  const int firstNoteTrack = midiFile.MidiFileType() == 1 && trackCount > 0 && !HasNoteOn(midiFile[0]) ? 1 : 0;
  auto track = [&](int index) -> const std::vector<MidiEvent>& { return index < trackCount ? midiFile[index] : kNoEvents; };
  const int tpq = midiFile.DeltaTicksPerQuarterNote();

  firstStaff->Measures = BuildScoreStructureFromTrackMetaEvents(ConductorEvents(midiFile), tpq, endTime, *score);

  const int noteTracks = std::max(trackCount - firstNoteTrack, 1);
  // Checked before the grid is copied for each staff: 10000 measures pass with 100 tracks and fail
  // with 101.
  if (static_cast<int64_t>(noteTracks) * static_cast<int64_t>(firstStaff->Measures.size()) > MaxMeasuresInScore) {
    throw MidiImportException("the file needs more than " + std::to_string(MaxMeasuresInScore) + " measures in all");
  }
  // A first track without notes counts as channel 0 and later ones as -1, so the first shares no
  // part with them. Channels 1, 1, 2, 1 make three parts of 2, 1 and 1 staves.
  int channel = FirstNoteChannel(track(firstNoteTrack)).value_or(0);
  for (int t = firstNoteTrack + 1; t < trackCount; ++t) {
    const int trackChannel = FirstNoteChannel(track(t)).value_or(-1);
    if (trackChannel != channel) {
      score->Parts.push_back(NewPart());
      channel = trackChannel;
    }
    auto& staves = score->Parts.back()->Staves;
    if (static_cast<int>(staves.size()) >= MaxStavesPerPart) {
      throw MidiImportException("a part of more than " + std::to_string(MaxStavesPerPart) + " staves");
    }
    auto staff = std::make_shared<Staff>();
    staff->Measures = Measure::CopyMeasures(firstStaff->Measures);
    staves.push_back(staff);
  }
  // Has to follow the last staff added, as the note loop below walks AllStaves.
  score->UpdateAllStavesList();

  int staffIndex = 0;
  for (const PartPtr& part : score->Parts) {
    // The part's first staff supplies both; with firstNoteTrack 1 and parts of 2 and 1 staves
    // these are tracks 1 and 3.
    const std::vector<MidiEvent>& partTrack = track(firstNoteTrack + staffIndex);
    part->Instrument = InstrumentOf(partTrack);
    part->Name = NameOf(partTrack, part->Instrument);
    staffIndex += static_cast<int>(part->Staves.size());
  }

  for (int s = 0; s < static_cast<int>(score->AllStaves.size()); ++s) {
    TrackNotes trackNotes = ReadNotesAndIntervalsFromTrack(track(firstNoteTrack + s), tpq);
    AbsorbTimingNoise(trackNotes);
    if (!trackNotes.Notes.empty()) score->ReplaceAtTimeWithOverflow(s, 0, 0.0f, trackNotes.Notes, trackNotes.Intervals);
  }

  FixScore(*score);
  // After FixScore, because it merges the rests which that step lays anew.
  FixSmallNotes(*score, minRestLength);
  score->ClearChanges();
  return score;
}

}  // namespace melodeck
