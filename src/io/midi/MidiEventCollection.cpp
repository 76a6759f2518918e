/*
 * Rearranges the events of a whole file without changing their absolute times. One pass makes each
 * track ready for writing, the other spreads a single-track file over one track per channel. Both
 * move the events into new lists and then replace the track list, so track indexes and references
 * taken before a rebuild no longer hold.
 */
#include "io/midi/MidiEventCollection.h"

#include <algorithm>
#include <array>

namespace melodeck {

MidiEventCollection::MidiEventCollection(int midiFileType, int deltaTicksPerQuarterNote)
    : midiFileType_(midiFileType), deltaTicksPerQuarterNote_(deltaTicksPerQuarterNote) {}

int MidiEventCollection::AddTrack() {
  tracks_.emplace_back();
  return Tracks() - 1;
}

void MidiEventCollection::PrepareForExport() {
  std::vector<std::vector<MidiEvent>> prepared;
  for (std::vector<MidiEvent>& track : tracks_) {
    int64_t end = 0;
    std::vector<MidiEvent> events;
    events.reserve(track.size() + 1);
    for (MidiEvent& event : track) {
      // Taken before end-of-track events are left out, so a late one still counts: events at 0 and
      // 480 with an end-of-track at 1920 give 1920.
      end = std::max(end, event.AbsoluteTime);
      if (!event.IsEndOfTrack()) events.push_back(std::move(event));
    }
    if (events.empty()) continue;
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
      if (a.AbsoluteTime != b.AbsoluteTime) return a.AbsoluteTime < b.AbsoluteTime;
      return a.IsMeta() && !b.IsMeta();
    });
    events.push_back(MidiEvent::EndOfTrack(end));
    prepared.push_back(std::move(events));
  }
  tracks_ = std::move(prepared);
}

void MidiEventCollection::ConvertToFormat1() {
  if (midiFileType_ != 0) return;
  std::vector<MidiEvent> all;
  for (std::vector<MidiEvent>& track : tracks_) {
    for (MidiEvent& event : track) all.push_back(std::move(event));
  }
  // Stable, so events at the same tick stay in the order of their tracks.
  std::stable_sort(all.begin(), all.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.AbsoluteTime < b.AbsoluteTime; });
  std::vector<MidiEvent> conductor;
  std::array<std::vector<MidiEvent>, 16> channels;
  for (MidiEvent& event : all) {
    if (event.IsChannelMessage()) {
      // Channels count from 1 here, so channel 10 goes to index 9.
      channels[static_cast<size_t>(event.GetChannel() - 1)].push_back(std::move(event));
    } else {
      conductor.push_back(std::move(event));
    }
  }
  tracks_.clear();
  tracks_.push_back(std::move(conductor));
  for (std::vector<MidiEvent>& channel : channels) {
    if (!channel.empty()) tracks_.push_back(std::move(channel));
  }
  midiFileType_ = 1;
}

}  // namespace melodeck
