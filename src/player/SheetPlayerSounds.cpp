/*
 * Turns the iterators' callbacks into sound, metronome clicks and cursor moves. Two per-staff
 * records carry state from note to note: held_ lists the sounds left open over a tie, and
 * restarts_ tells where the staff last began from silence. For each note OnNoteChange has to run
 * before OnNotePlay, because it ends ties that are broken off and decides whether the note lies at
 * the restart, which OnNotePlay then asks. PlayNote stands apart: it previews a note while nothing
 * plays and touches neither record.
 */
#include <algorithm>
#include <cmath>

#include "player/IPlayedScore.h"
#include "player/ISheetPlayerVisuals.h"
#include "player/SheetPlayer.h"
#include "player/voices/MetronomePlayer.h"
#include "player/voices/MidiSoundGenerator.h"
#include "player/voices/VoicePlayer.h"
#include "score/TempoRange.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

namespace {
// Without active settings the sheet counts as an ordinary pitched one.
bool Rhythmic() { return ScoreSettings::Active && ScoreSettings::Active->UseRhythmicSheet(); }
}  // namespace

void SheetPlayer::OnMeasureChange(int measureIndex, float startTime, float endTime) {
  if (!UseMetronome || metronome == nullptr) return;
  ScorePtr score = CurrentScore();
  if (!score || score->AllStaves.empty()) return;
  const auto& measures = score->AllStaves[0]->Measures;
  if (measureIndex < 0 || measureIndex >= static_cast<int>(measures.size())) return;
  const Measure& m = *measures[static_cast<size_t>(measureIndex)];
  // The metronome is started afresh for each measure, so a change of tempo or time signature takes
  // effect at the bar line. Both are read from staff 0.
  metronome->Stop();
  metronome->Play(m.TimeSignature, TempoRange::Clamp(m.Bpm), startTime, endTime);
}

void SheetPlayer::OnContinueAfterPause(int measureIndex, float time, float endTime) {
  // Comes before the metronome test, so that the parts are silenced even when no metronome is in
  // use.
  SilenceEveryPart();
  if (!UseMetronome || metronome == nullptr) return;
  ScorePtr score = CurrentScore();
  if (!score || score->AllStaves.empty()) return;
  const auto& measures = score->AllStaves[0]->Measures;
  if (measureIndex < 0 || measureIndex >= static_cast<int>(measures.size())) return;
  const Measure& m = *measures[static_cast<size_t>(measureIndex)];
  metronome->Play(m.TimeSignature, TempoRange::Clamp(m.Bpm), time, endTime);
}

void SheetPlayer::OnChangeCurrentPlayingNote(int staff, int measureIndex, int noteIndex, float) {
  ScorePtr score = CurrentScore();
  if (visuals != nullptr && score && score->IsStaffVisible(staff)) {
    visuals->MovePlayingStick(staff, measureIndex, noteIndex, isPlaying);
  }
}

void SheetPlayer::OnRangeRestart(int staff) {
  // The jump back cuts any tie that was sounding. Its sounds must end here, since the note that
  // would have finished them may not be reached.
  ReleaseAllHeld(staff);
  if (staff >= 0 && staff < static_cast<int>(restarts_.size())) {
    restarts_[static_cast<size_t>(staff)] = {Restart::From::RangeStart};
  }
}

// ---- where a staff's sound starts again from silence ----

void SheetPlayer::RestartAll(Restart::From from) {
  for (size_t s = 0; s < restarts_.size(); ++s) {
    Restart r{from};
    // A position is copied at once, while the iterator still stands there. For RangeStart the
    // fields stay at zero, and NoteStarted fills them in from the range.
    if (from == Restart::From::Position && s < staffPlayerAuxiliars.size()) {
      r.measureIndex = staffPlayerAuxiliars[s]->MeasureIndex();
      r.time = staffPlayerAuxiliars[s]->TimeInMeasure();
    }
    restarts_[s] = r;
  }
}

void SheetPlayer::NoteStarted(int staff, int measureIndex, float time) {
  if (staff < 0 || staff >= static_cast<int>(restarts_.size())) return;
  Restart& r = restarts_[static_cast<size_t>(staff)];
  // Cleared for each new note, so the mark holds for one note only, the first after a restart.
  r.noteIsAtRestart = false;
  if (r.from == Restart::From::Nothing) return;
  if (r.from == Restart::From::RangeStart && static_cast<size_t>(staff) < staffPlayerAuxiliars.size()) {
    const auto& range = staffPlayerAuxiliars[static_cast<size_t>(staff)]->PlayingIndexes();
    r.measureIndex = range.StartMeasureIndex;
    r.time = range.StartMeasureTime;
  }
  // After a restart in measure 2 at time 1.0, a first note at 1.0 in that measure matches and one
  // at 1.5 does not. The tolerance absorbs rounding in the times.
  r.noteIsAtRestart = measureIndex == r.measureIndex && std::fabs(time - r.time) < 1e-4f;
  // The restart is used up by the first note, whether it matched or not.
  r.from = Restart::From::Nothing;
}

bool SheetPlayer::NoteIsAtRestart(int staff) const {
  return staff >= 0 && staff < static_cast<int>(restarts_.size()) &&
         restarts_[static_cast<size_t>(staff)].noteIsAtRestart;
}

// ---- ties held across notes ----

bool SheetPlayer::IsHeld(int staff, int semitone) const {
  if (staff < 0 || staff >= static_cast<int>(held_.size())) return false;
  const auto& list = held_[static_cast<size_t>(staff)];
  return std::any_of(list.begin(), list.end(), [&](const HeldSound& h) { return h.semitone == semitone; });
}

void SheetPlayer::Hold(int staff, int part, int semitone, const Pitch& pitch) {
  if (staff < 0 || staff >= static_cast<int>(held_.size())) return;
  // Removing an older entry first keeps at most one held sound per semitone on a staff, so IsHeld
  // and Unhold can go by the semitone alone.
  Unhold(staff, semitone);
  held_[static_cast<size_t>(staff)].push_back({part, semitone, pitch});
}

void SheetPlayer::Unhold(int staff, int semitone) {
  if (staff < 0 || staff >= static_cast<int>(held_.size())) return;
  std::erase_if(held_[static_cast<size_t>(staff)], [&](const HeldSound& h) { return h.semitone == semitone; });
}

void SheetPlayer::ReleaseHeld(const HeldSound& held) {
  if (held.part < 0 || held.part >= static_cast<int>(partsSounds.size())) return;
  ISoundPlayer* sound = partsSounds[static_cast<size_t>(held.part)];
  // MIDI sounds are ended by semitone and voice sounds by pitch, which is why a HeldSound stores
  // both. The entry stays in held_, and the caller has to remove it.
  if (auto* midi = dynamic_cast<MidiSoundGenerator*>(sound)) {
    midi->FinishNote(held.semitone, 0.0f);
  } else if (auto* voice = dynamic_cast<VoicePlayer*>(sound)) {
    voice->FinishNote(held.pitch, 0.0f, voicesSlurFadeDuration, voicesSlurFadeDuration);
  }
}

void SheetPlayer::ReleaseAllHeld(int staff) {
  if (staff < 0 || staff >= static_cast<int>(held_.size())) return;
  for (const HeldSound& h : held_[static_cast<size_t>(staff)]) ReleaseHeld(h);
  held_[static_cast<size_t>(staff)].clear();
}

std::vector<SheetPlayer::SoundingNote> SheetPlayer::SoundingNotesOf(int staff, int measureIndex, int noteIndex,
                                                                    bool rhythmic) const {
  std::vector<SoundingNote> out;
  ScorePtr score = CurrentScore();
  if (!score || staff < 0 || staff >= static_cast<int>(score->AllStaves.size())) return out;
  const Staff& st = *score->AllStaves[static_cast<size_t>(staff)];
  const NoteIndex at(measureIndex, noteIndex, -1);
  if (!st.IsNoteIndexValid(at)) return out;
  const Note& note = *st[at];
  // Rests give an empty list, as do indexes outside the score. In OnNoteChange an empty list means
  // that no tie goes on, so all held sounds of the staff end.
  if (note.IsRest) return out;
  // On the rhythmic sheet a chord is struck as one sound. A count of 0 stays 0.
  const int count = rhythmic ? std::min(1, note.GetNoteCount()) : note.GetNoteCount();
  for (int k = 0; k < count; ++k) {
    const Note& sub = note.GetNote(k);
    if (!sub.Pitch) continue;
    SoundingNote s{*sub.Pitch, sub.Pitch->ToTotalSemitones(), sub.IsStartOfTie, sub.IsEndOfTie};
    if (rhythmic) {
      s.pitch = rhythmicPitch;
      s.semitone = 48;
      // A tie counts on the rhythmic sheet only where both notes sound alike.
      auto tiedTo = [&](const NoteIndex& otherIndex, bool onward) {
        // A neighbour that is the note itself means there is nothing further in that direction to
        // be tied to.
        if (otherIndex.IsSameBaseNote(at)) return false;
        const Note& other = *st[NoteIndex(otherIndex.MeasureIndex, otherIndex.NoteIndexInMeasure, -1)];
        // Puts the pair in order of time whichever way the search went, because the tie must start
        // on the earlier note and end on the later.
        const Note& first = onward ? note : other;
        const Note& second = onward ? other : note;
        if (first.IsChord() && second.IsChord()) return first.IsChordFullyTiedTo(second);
        // A chord next to a single note never counts as tied here, even if one of its notes
        // carries the tie.
        if (first.IsRest || second.IsRest || first.IsChord() || second.IsChord()) return false;
        return first.Pitch && second.Pitch && first.Pitch->Equals(*second.Pitch) && first.IsStartOfTie &&
               second.IsEndOfTie;
      };
      // The neighbour can only take a tie away: a note not marked as tied is not looked at.
      if (s.tiedOnward) s.tiedOnward = tiedTo(st.IterateNoteIndex(at, 1), true);
      if (s.tiedFromBefore) s.tiedFromBefore = tiedTo(st.IterateNoteIndex(at, -1), false);
    }
    out.push_back(s);
  }
  return out;
}

void SheetPlayer::OnNoteChange(int staff, int measureIndex, int noteIndex, float time) {
  NoteStarted(staff, measureIndex, time);
  // A held sound whose tie is not continued by this note ends here.
  if (staff >= 0 && staff < static_cast<int>(held_.size()) && !held_[static_cast<size_t>(staff)].empty()) {
    const auto notes = SoundingNotesOf(staff, measureIndex, noteIndex, Rhythmic());
    auto& list = held_[static_cast<size_t>(staff)];
    // The ended sounds are gathered first, because Unhold erases from the list being walked. If a
    // C is held and the next note is a lone E, the C is released here.
    std::vector<HeldSound> ended;
    for (const HeldSound& h : list) {
      const bool continued = std::any_of(notes.begin(), notes.end(), [&](const SoundingNote& n) {
        return n.tiedFromBefore && n.semitone == h.semitone;
      });
      if (!continued) ended.push_back(h);
    }
    for (const HeldSound& h : ended) {
      ReleaseHeld(h);
      Unhold(staff, h.semitone);
    }
  }
  ScorePtr score = CurrentScore();
  if (visuals != nullptr && score && score->IsStaffVisible(staff)) visuals->AnimatePlayedNote(staff, measureIndex, noteIndex);
}

void SheetPlayer::OnNotePlay(int staff, int measureIndex, int noteIndex, float duration, bool isInsideSlur) {
  const int part = PartOfStaff(staff);
  if (part < 0 || part >= static_cast<int>(partsSounds.size())) return;
  ISoundPlayer* sound = partsSounds[static_cast<size_t>(part)];
  const bool rhythmic = Rhythmic();
  // Slurs have no effect on the rhythmic sheet, so its notes get the ordinary gaps.
  if (rhythmic) isInsideSlur = false;
  // Playing faster shortens the sound: a duration of 1.0 at speed 2.0 lasts 0.5.
  const float d = duration / playingSpeed;
  for (SoundingNote n : SoundingNotesOf(staff, measureIndex, noteIndex, rhythmic)) {
    // A tie whose sound is not held sounds anew only where the run started or resumed on the
    // note's onset; started inside the tie, the sound was never struck and stays silent.
    if (n.tiedFromBefore && !IsHeld(staff, n.semitone) && NoteIsAtRestart(staff)) n.tiedFromBefore = false;
    // A note in the middle of a tie does nothing, as the sound struck at the tie's start goes on
    // and stays in held_.
    if (n.tiedFromBefore && n.tiedOnward) continue;
    if (auto* midi = dynamic_cast<MidiSoundGenerator*>(sound)) {
      if (!n.tiedFromBefore) {
        float length = d;
        if (n.tiedOnward) {
          // The full length is not known yet. The note is struck with -1 and entered in held_, and
          // the last note of the tie ends it through FinishNote.
          length = -1.0f;
        } else if (isInsideSlur) {
          length = d - midiSlurDurationOffset;
        } else if (d > midiDontGapBelowThisDuration + 0.001f) {
          length = d - midiDurationOffset;
        }
        midi->Play(n.semitone, length);
        if (n.tiedOnward) Hold(staff, part, n.semitone, n.pitch);
      } else {
        // The last note of a tie strikes nothing. It sets how much longer the sound lasts: a final
        // part of 1.0 outside a slur ends after 0.9 by default.
        midi->FinishNote(n.semitone, d - (isInsideSlur ? midiSlurDurationOffset : midiDurationOffset));
        Unhold(staff, n.semitone);
      }
    } else if (auto* voice = dynamic_cast<VoicePlayer*>(sound)) {
      if (!n.tiedFromBefore) {
        float length = d;
        float fade = 0.0f;
        float offset = 0.0f;
        if (n.tiedOnward) {
          length = -1.0f;
          fade = 0.1f;
          offset = 0.1f;
        } else if (isInsideSlur) {
          fade = voicesSlurFadeDuration;
          offset = voicesSlurFadeOffset;
        } else if (d > durationBelowWhichVoicesDontGap + 0.001f) {
          fade = voicesFadeDuration;
          offset = voicesFadeOffset;
        } else {
          // A fixed fade could be longer than a short note, so both values scale with it: a note
          // of 0.2 gets 0.1 for each.
          fade = offset = d * 0.5f;
        }
        voice->Play(n.pitch, length, fade, offset);
        if (n.tiedOnward) Hold(staff, part, n.semitone, n.pitch);
      } else {
        // The whole duration is passed on, with the offset as a separate argument, whereas the
        // MIDI branch subtracts its gap beforehand.
        voice->FinishNote(n.pitch, d, isInsideSlur ? voicesSlurFadeDuration : voicesFadeDuration,
                          isInsideSlur ? voicesSlurFadeOffset : voicesFadeOffset);
        Unhold(staff, n.semitone);
      }
    }
  }
}

void SheetPlayer::PlayNote(const Note& note, int staffIndexInScore) {
  // Previews are dropped while a run is playing, but a paused run lets them through, since Pause
  // clears isPlaying.
  if (note.IsRest || isPlaying) return;
  const int part = PartOfStaff(staffIndexInScore);
  if (part < 0 || part >= static_cast<int>(partsSounds.size())) return;
  ISoundPlayer* sound = partsSounds[static_cast<size_t>(part)];
  const bool rhythmic = Rhythmic();
  const int count = rhythmic ? 1 : note.GetNoteCount();
  for (int i = 0; i < count; ++i) {
    const Note& sub = note.GetNote(i);
    // The rhythmic sheet uses one fixed pitch, so there a note without a pitch of its own still
    // sounds.
    if (!rhythmic && !sub.Pitch) continue;
    const Pitch pitch = rhythmic ? rhythmicPitch : *sub.Pitch;
    if (auto* voice = dynamic_cast<VoicePlayer*>(sound)) {
      voice->Play(pitch, previewNoteDuration, 0.1f, 0.1f);
    } else if (auto* midi = dynamic_cast<MidiSoundGenerator*>(sound)) {
      midi->Play(rhythmic ? 48 : pitch.ToTotalSemitones(), previewNoteDuration);
    }
  }
}

}  // namespace melodeck
