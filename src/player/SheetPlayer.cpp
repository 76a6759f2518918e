/*
 * Drives playback of a score: set-up builds a timing iterator for each staff and a sound player
 * for each part, and a run steps the iterators frame by frame. The iterators answer through the
 * callbacks hooked up in AttachCallbacks, which strike notes, move the cursor and start the
 * metronome. The flags isPlaying and isCountingOff are read by the iterators through a predicate,
 * so pausing changes a flag and leaves the routine alive. Set-up has to come before Play, because
 * it sizes the per-staff lists that the run and the sound handlers index by staff.
 */
#include "player/SheetPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/EngineService.h"
#include "framework/Events.h"
#include "framework/EventListenersPack.h"
#include "framework/NewSheetCreatedEvent.h"
#include "player/IPlayedScore.h"
#include "player/ISheetPlayerVisuals.h"
#include "player/PartInstrumentTypeExtensionsForSheetPlayer.h"
#include "player/events/SheetEndPlayingEvent.h"
#include "player/events/SheetPlayerPauseEvent.h"
#include "player/events/SheetPlayerPlayEvent.h"
#include "player/events/SheetPlayerStopEvent.h"
#include "player/midi/MidiChannels.h"
#include "player/voices/MetronomePlayer.h"
#include "player/voices/MidiSoundGenerator.h"
#include "player/voices/VoicePlayer.h"
#include "score/TempoRange.h"

namespace melodeck {

namespace {

constexpr const char* kMidiVoiceTemplate = "Sheet/Sheet Prefabs/Midi Sound Generator Prefab";
constexpr const char* kVoicePlayerTemplate = "Sheet/Sheet Prefabs/Voice Player Prefab";

// The voice templates, registered on first use.
template <class Voice>
Voice* MakeVoice(const char* path, const char* name, engine::Transform* parent) {
  if (!engine::Templates::Has(path)) {
    engine::Templates::Register(path, [name](engine::Transform* under) {
      auto* object = engine::GameObject::Create(name, under);
      object->AddComponent<Voice>();
      return object;
    });
  }
  return engine::Templates::Instantiate(path, parent)->template GetComponent<Voice>();
}

}  // namespace

SheetPlayer::SheetPlayer()
    : midiSoundGeneratorPool(
          [this] { return MakeVoice<MidiSoundGenerator>(kMidiVoiceTemplate, "Midi Sound Generator", &transform()); },
          [](MidiSoundGenerator* voice) { voice->gameObject().SetActive(true); },
          [](MidiSoundGenerator* voice) { voice->gameObject().SetActive(false); }),
      voicePlayerPool(
          [this] { return MakeVoice<VoicePlayer>(kVoicePlayerTemplate, "Voice Player", &transform()); },
          [](VoicePlayer* voice) {
            voice->gameObject().SetActive(true);
            voice->SetSilence();
          },
          [](VoicePlayer* voice) { voice->gameObject().SetActive(false); }) {}

SheetPlayer::~SheetPlayer() = default;

void SheetPlayer::Awake() {
  // Index 3 is speed 1.0 in playingSpeeds. The metronome is given the same value so that its
  // clicks and the iterators keep one pace.
  playingSpeedIndex = 3;
  playingSpeed = playingSpeeds[3];
  if (metronome != nullptr) metronome->PlayingSpeed = playingSpeed;
  // Kept in a member because OnDestroy has to remove the very callback that was added here.
  reloadHandler_ = Callback<void()>::Owned([this] { OnScoreReload(); }, this);
  if (scoreObj != nullptr) scoreObj->ScoreReloaded().Add(reloadHandler_);
  Events::AddListenersPack(*this).AddListener<NewSheetCreatedEvent>(this, &SheetPlayer::OnNewSheetCreated);
}

void SheetPlayer::OnDestroy() {
  if (scoreObj != nullptr) scoreObj->ScoreReloaded().Remove(reloadHandler_);
}

void SheetPlayer::OnNewSheetCreated(const NewSheetCreatedEvent&) { SetupBasedOnScorePartsAndStaves(); }

void SheetPlayer::OnScoreReload() {
  // Before the first set-up there are no iterators to mark. Afterwards a layout pass only raises a
  // flag on each iterator and leaves the run going.
  if (!setUp_) return;
  for (auto& it : staffPlayerAuxiliars) it->forceFixEverything = true;
}

ScorePtr SheetPlayer::CurrentScore() const { return scoreObj != nullptr ? scoreObj->PlayedScore() : nullptr; }

int SheetPlayer::PartOfStaff(int staff) const {
  ScorePtr score = CurrentScore();
  // The result is -1 without a score or for a staff outside it, so callers test for a negative
  // part before indexing partsSounds.
  if (!score || staff < 0 || staff >= static_cast<int>(score->AllStaves.size())) return -1;
  return score->CreateStaffIndex(staff).PartIndex;
}

// ---- operations ----

void SheetPlayer::Play(int startMeasureIndex, float startTimeInMeasure, int endMeasureIndex, float endTimeInMeasure) {
  // A run that is still going ends first, so two runs never drive the iterators.
  if (!IsStopped()) Stop();
  // Needed even when no run was going, since Stop is skipped then and the metronome could still be
  // clicking.
  StopCountOff();
  // Both flags are set before the routine starts, because the predicate handed to the iterators
  // reads them.
  isPlaying = true;
  isCountingOff = DoCountdown;
  // Only the kind of restart is recorded here. NoteStarted reads the measure and time from the
  // iterator's range later, when the first note of the new run starts.
  RestartAll(Restart::From::RangeStart);
  routine = StartRoutine(PlayRoutine(engine::Ref<SheetPlayer>(this), startMeasureIndex, startTimeInMeasure,
                                     endMeasureIndex, endTimeInMeasure));
  Events::Raise(SheetPlayerPlayEvent{});
}

void SheetPlayer::Pause() {
  // The routine is left alive, so IsStopped stays false and Resume can go on from the same
  // position. Sounds held over a tie are cut and forgotten here.
  StopCountOff();
  SilenceEveryPart();
  isPlaying = false;
  Events::Raise(SheetPlayerPauseEvent{});
}

void SheetPlayer::Resume() {
  // Pause emptied the held sounds, so the present position is noted: a tied note that begins
  // exactly there is struck anew, while one entered midway stays silent.
  RestartAll(Restart::From::Position);
  isPlaying = true;
  isCountingOff = DoCountdown;
  Events::Raise(SheetPlayerPlayEvent{});
}

void SheetPlayer::StopRun() {
  StopCountOff();
  SilenceEveryPart();
  isPlaying = false;
  // PlayRoutine empties this handle before it calls Stop at the end of the score, so a run that
  // ends by itself skips this step.
  if (routine.valid()) StopRoutine(routine);
  routine = {};
  if (visuals != nullptr) visuals->HideCursorAndMarkers();
  // The list keeps its size and only the runs are dropped. With no valid run left,
  // GetCurrentNoteIndex answers from each staff's own iterator.
  for (auto& pipe : pipeStreams) pipe = {};
}

void SheetPlayer::Stop() {
  StopRun();
  Events::Raise(SheetPlayerStopEvent{});
}

void SheetPlayer::StopCountOff() {
  if (metronome != nullptr) metronome->Stop();
  isCountingOff = false;
}

void SheetPlayer::SilenceEveryPart() {
  for (ISoundPlayer* sound : partsSounds) {
    if (auto* midi = dynamic_cast<MidiSoundGenerator*>(sound)) {
      midi->SetSilence();
    } else if (auto* voice = dynamic_cast<VoicePlayer*>(sound)) {
      voice->SetSilence();
    }
  }
  // The lists are cleared without releasing each sound, because all the parts have just been
  // silenced. Their number stays one per staff.
  for (auto& list : held_) list.clear();
}

void SheetPlayer::IncreasePlayingSpeed() {
  // Wraps from the fastest entry to the slowest: index 8 (4.0) is followed by index 0 (0.25).
  playingSpeedIndex = (playingSpeedIndex + 1) % static_cast<int>(playingSpeeds.size());
  SetPlayingSpeed(playingSpeeds[static_cast<size_t>(playingSpeedIndex)]);
}

void SheetPlayer::DecreasePlayingSpeed() {
  const int n = static_cast<int>(playingSpeeds.size());
  // Adding n keeps the left side of the remainder from going negative: from index 0 it gives (0 +
  // 9 - 1) % 9 = 8, which is speed 4.0.
  playingSpeedIndex = (playingSpeedIndex + n - 1) % n;
  SetPlayingSpeed(playingSpeeds[static_cast<size_t>(playingSpeedIndex)]);
}

void SheetPlayer::SetPlayingSpeed(float speed) {
  // A run picks this up at its next frame, as PlayRoutine reads playingSpeed each time. Note
  // lengths are divided by it when a note is struck, so sounds already struck keep the length they
  // were given.
  playingSpeed = speed;
  if (metronome != nullptr) metronome->PlayingSpeed = speed;
}

GlobalNoteIndex SheetPlayer::StartNoteIndex() const { return visuals != nullptr ? visuals->StartNoteIndex() : GlobalNoteIndex{}; }
GlobalNoteIndex SheetPlayer::EndNoteIndex() const { return visuals != nullptr ? visuals->EndNoteIndex() : GlobalNoteIndex{}; }

NoteIndex SheetPlayer::GetCurrentNoteIndex(int staffIndexInScore) const {
  const auto staff = static_cast<size_t>(staffIndexInScore);
  // A staff index outside the set-up staves makes at() throw std::out_of_range.
  const auto& it = *staffPlayerAuxiliars.at(staff);
  const bool walked = staff < pipeStreams.size() && pipeStreams[staff].valid();
  if (walked || IsStopped()) return {it.MeasureIndex(), it.NoteIndexInMeasure(), -1};
  // A muted staff is not walked and keeps an old position: its position is the entry that holds
  // the time a walked staff has reached.
  ScorePtr score = CurrentScore();
  for (size_t s = 0; s < pipeStreams.size() && score && staff < score->AllStaves.size(); ++s) {
    // The first staff with a valid run serves as the clock for the muted one.
    if (!pipeStreams[s].valid()) continue;
    const SheetPlayerAuxiliarMultipleStaves& other = *staffPlayerAuxiliars[s];
    const auto& measures = score->AllStaves[staff]->Measures;
    if (other.MeasureIndex() < 0 || other.MeasureIndex() >= static_cast<int>(measures.size())) break;
    const Measure& measure = *measures[static_cast<size_t>(other.MeasureIndex())];
    // Finds the last entry whose onset is not later than the clock staff's time: with onsets 0, 1,
    // 2 and 3 and a time of 2.5 it stops at entry 2. The tolerance lets an onset count as reached
    // when the two times differ by rounding alone.
    int note = 0;
    while (note + 1 < measure.Count() && measure.CalculateTimeOfNoteAt(note + 1) <= other.TimeInMeasure() + 1e-4f) ++note;
    return {other.MeasureIndex(), note, -1};
  }
  return {it.MeasureIndex(), it.NoteIndexInMeasure(), -1};
}

void SheetPlayer::MoveToAdjacentMeasure(bool moveForward) {
  if (IsStopped()) return;
  // Moves all the iterators, also those of muted staves, before anything below reads their
  // measure.
  for (auto& it : staffPlayerAuxiliars) it->ChangeMeasure(moveForward);
  StopCountOff();
  SilenceEveryPart();
  // Each staff starts its measure again: at the range's start time in the start measure, else at 0.
  for (size_t s = 0; s < restarts_.size() && s < staffPlayerAuxiliars.size(); ++s) {
    const auto& it = *staffPlayerAuxiliars[s];
    const auto& range = it.PlayingIndexes();
    // With a range that starts in measure 2 at time 1.0, stepping back into measure 2 gives 1.0,
    // and stepping on to measure 3 gives 0.
    const float time = it.MeasureIndex() == range.StartMeasureIndex ? range.StartMeasureTime : 0.0f;
    restarts_[s] = {Restart::From::Position, it.MeasureIndex(), time};
  }
  for (auto& pipe : pipeStreams) {
    if (pipe.valid()) {
      // This step is extra to the frame's own, so it carries no time and only lets the iterators
      // take up the new measure. The restarts must be filled in before it, since notes started by
      // it look them up.
      pipe.Current().TimeElapsed = 0.0f;
      pipe.MoveNext();
    }
  }
  ScorePtr score = CurrentScore();
  const int first = score ? score->GetFirstVisibleStaffIndex() : -1;
  if (visuals != nullptr && first >= 0 && first < static_cast<int>(staffPlayerAuxiliars.size())) {
    visuals->KeyboardMeasureStep(first, staffPlayerAuxiliars[static_cast<size_t>(first)]->MeasureIndex());
  }
}

void SheetPlayer::ChangePlayingStartIndex(const GlobalNoteIndex& noteIndex) {
  ScorePtr score = CurrentScore();
  if (!score || !score->IsNoteIndexValid(noteIndex)) return;
  if (visuals != nullptr) visuals->MovePlayingStickStartEnd(noteIndex, EndNoteIndex());
  const Staff& staff = *score->AllStaves[static_cast<size_t>(noteIndex.StaffIndexInScore)];
  // The onset is counted from the start of the measure, so the one value taken from the chosen
  // staff serves the iterators of all staves.
  const float t = staff[noteIndex.MeasureIndex]->CalculateTimeOfNoteAt(noteIndex.NoteIndexInMeasure);
  for (auto& it : staffPlayerAuxiliars) it->ChangePlayingStartIndex(noteIndex.MeasureIndex, t);
}

void SheetPlayer::ChangePlayingEndIndex(const GlobalNoteIndex& noteIndex) {
  ScorePtr score = CurrentScore();
  if (!score || !score->IsNoteIndexValid(noteIndex)) return;
  if (visuals != nullptr) visuals->MovePlayingStickStartEnd(StartNoteIndex(), noteIndex);
  const Staff& staff = *score->AllStaves[static_cast<size_t>(noteIndex.StaffIndexInScore)];
  const Measure& measure = *staff[noteIndex.MeasureIndex];
  // The end is the note's onset plus its length, so the chosen note itself still belongs to the
  // range: an onset of 2 and a length of 1 end the range at 3.
  const float t = measure.CalculateTimeOfNoteAt(noteIndex.NoteIndexInMeasure) +
                  measure[noteIndex.NoteIndexInMeasure]->Length.Value;
  for (auto& it : staffPlayerAuxiliars) it->ChangePlayingEndIndex(noteIndex.MeasureIndex, t);
}

// ---- set-up ----

MidiSoundGenerator* SheetPlayer::TakeMidiVoice() {
  MidiSoundGenerator* voice = midiSoundGeneratorPool.Get();
  // Switched on here as well as in the pool's callback, so the voice is active however the pool
  // came by it.
  voice->gameObject().SetActive(true);
  return voice;
}

VoicePlayer* SheetPlayer::TakeVoicePlayer() {
  VoicePlayer* voice = voicePlayerPool.Get();
  voice->gameObject().SetActive(true);
  return voice;
}

void SheetPlayer::SetupBasedOnScorePartsAndStaves() {
  ScorePtr score = CurrentScore();
  const size_t s = score ? score->AllStaves.size() : 0;
  const size_t p = score ? score->Parts.size() : 0;
  // The old run is stopped while its iterators and sounds are still in place, and only then do the
  // voices go back to their pools to be handed out again below.
  if (setUp_) {
    Stop();
    for (ISoundPlayer* sound : partsSounds) {
      if (auto* midi = dynamic_cast<MidiSoundGenerator*>(sound)) {
        midiSoundGeneratorPool.Add(midi);
      } else if (auto* voice = dynamic_cast<VoicePlayer*>(sound)) {
        voicePlayerPool.Add(voice);
      }
    }
  }
  // New iterators are made each time, so they carry no callbacks from the previous set-up and
  // AttachCallbacks cannot add the same one twice.
  staffPlayerAuxiliars.clear();
  for (size_t i = 0; i < s; ++i) staffPlayerAuxiliars.push_back(std::make_shared<SheetPlayerAuxiliarMultipleStaves>());
  pipeStreams.assign(s, {});
  held_.assign(s, {});
  restarts_.assign(s, {});
  partsSounds.assign(p, nullptr);
  // Counts only parts that need a pitched channel. For parts in the order pitched, drums, solfège
  // voice, pitched, the two pitched ones ask for Pitched(0) and Pitched(1).
  int pitched = 0;
  for (size_t i = 0; i < p; ++i) {
    const Part& part = *score->Parts[i];
    if (part.Instrument == PartInstrumentType::SolfegeVoice) {
      partsSounds[i] = TakeVoicePlayer();
      continue;
    }
    MidiSoundGenerator* voice = TakeMidiVoice();
    if (part.Instrument == PartInstrumentType::Drums) {
      voice->SetMidiChannel(MidiChannels::kDrums);
      voice->SetMidiPort(0);
    } else {
      const auto assigned = MidiChannels::Pitched(pitched++);
      voice->SetMidiChannel(assigned.channel);
      voice->SetMidiPort(assigned.port);
      voice->ChangeMidiInstrument(PartInstrumentTypeExtensionsForSheetPlayer::ToInstrument(part.Instrument));
    }
    partsSounds[i] = voice;
  }
  setUp_ = true;
  // Comes after partsSounds, held_ and restarts_ are rebuilt, because the callbacks index all
  // three.
  AttachCallbacks();
  if (visuals != nullptr) visuals->SetupPlayingMarkersAndStick();
}

void SheetPlayer::AttachCallbacks() {
  for (size_t i = 0; i < staffPlayerAuxiliars.size(); ++i) {
    auto& it = *staffPlayerAuxiliars[i];
    // Measure changes, range changes and continuing after a pause concern the score as a whole.
    // Listening on staff 0 alone keeps the metronome from being restarted once for each staff.
    if (i == 0) {
      it.OnMeasureChange.Add(Callback<void(int, float, float)>::Owned(
          [this](int m, float a, float b) { OnMeasureChange(m, a, b); }, this));
      it.OnChangePlayingIndexes.Add(Callback<void(PlayingIndexesMultipleStaves)>::Owned(
          [this](PlayingIndexesMultipleStaves r) {
            if (visuals != nullptr) visuals->PositionPlayingMarkers(r);
          },
          this));
      it.OnContinueAfterPause.Add(Callback<void(int, float, float)>::Owned(
          [this](int m, float t, float e) { OnContinueAfterPause(m, t, e); }, this));
    }
    it.OnNoteChange.Add(Callback<void(int, int, int, float)>::Owned(
        [this](int s, int m, int n, float t) { OnNoteChange(s, m, n, t); }, this));
    it.OnNotePlay.Add(Callback<void(int, int, int, float, bool)>::Owned(
        [this](int s, int m, int n, float d, bool slur) { OnNotePlay(s, m, n, d, slur); }, this));
    it.OnChangeCurrentPlayingNote.Add(Callback<void(int, int, int, float)>::Owned(
        [this](int s, int m, int n, float t) { OnChangeCurrentPlayingNote(s, m, n, t); }, this));
    it.OnRangeRestart.Add(Callback<void(int)>::Owned([this](int s) { OnRangeRestart(s); }, this));
  }
}

// ---- the play run ----

engine::Routine SheetPlayer::PlayRoutine(engine::Ref<SheetPlayer> self, int startMeasureIndex,
                                         float startTimeInMeasure, int endMeasureIndex, float endTimeInMeasure) {
  // The routine holds a Ref and tests it again after waiting, because the component may be gone by
  // the time it is resumed.
  ScorePtr score = self->CurrentScore();
  if (!score) co_return;
  // The score may have gained staves since the last set-up, and those have no iterator yet.
  const size_t staves = std::min(score->AllStaves.size(), self->staffPlayerAuxiliars.size());
  self->pipeStreams.assign(self->staffPlayerAuxiliars.size(), {});
  SheetPlayer* player = self.get();
  for (size_t s = 0; s < staves; ++s) {
    const int part = score->CreateStaffIndex(static_cast<int>(s)).PartIndex;
    // Which staves are walked is settled here, once per run. A muted staff keeps an empty entry,
    // so indexes into pipeStreams still match staff numbers.
    if (!score->Parts[static_cast<size_t>(part)]->IsUnmuted) continue;
    self->pipeStreams[s] = self->staffPlayerAuxiliars[s]->PlayScore(
        score, static_cast<int>(s), startMeasureIndex, startTimeInMeasure, endMeasureIndex, endTimeInMeasure,
        [player] { return player->isPlaying && !player->isCountingOff; }, [player] { return player->IsLooping; });
  }
  bool first = true;
  // Started inside a frame (a toolbar press), the run resumes at that frame's end: the frame's time
  // went by before the start and is not the run's.
  const int startFrame = engine::EngineService::frameCount();
  while (self) {
    if (!first) {
      const bool startedThisFrame = engine::EngineService::frameCount() == startFrame;
      // A frame of 0.02 s at speed 1.5 moves the iterators on by 0.03.
      const float elapsed = startedThisFrame ? 0.0f : engine::EngineService::deltaTime() * self->playingSpeed;
      for (auto& pipe : self->pipeStreams) {
        if (pipe.valid()) pipe.Current().TimeElapsed = elapsed;
      }
    }
    first = false;
    for (auto& pipe : self->pipeStreams) {
      // The first iterator to finish ends the run for all staves. Listeners get the stop event
      // before the end-of-playing event.
      if (pipe.valid() && !pipe.MoveNext()) {
        // Cleared first, so that Stop, called from inside this routine, does not try to stop the
        // routine that is running it.
        self->routine = {};
        self->Stop();
        Events::Raise(SheetEndPlayingEvent{});
        co_return;
      }
    }
    // Tested after the iterators were stepped. While the flag is set their predicate is false.
    if (self->isCountingOff) {
      const Staff& staff0 = *score->AllStaves[0];
      // A start measure outside the score falls back to -1, which the next line turns into measure
      // 0 for its tempo and time signature.
      if (startMeasureIndex >= static_cast<int>(staff0.Measures.size())) startMeasureIndex = -1;
      const Measure& m = *staff0.Measures[static_cast<size_t>(std::max(0, startMeasureIndex))];
      const float bpm = TempoRange::Clamp(m.Bpm);
      if (self->metronome != nullptr) self->metronome->Play(m.TimeSignature, bpm, 0.0f, -1.0f);
      // The count-off lasts one measure: a length of 4 at 120 bpm gives 4 * 60 / 120 = 2 seconds.
      float d = m.TimeSignature.Length() * 60.0f / bpm;
      // Also ends early when StopCountOff clears the flag, as Pause and a measure step do.
      while (d > 0.0f && self->isCountingOff) {
        co_yield nullptr;
        if (!self) co_return;
        // Counted down at the playing speed, so 2 seconds take 1 second at speed 2.0, in step with
        // the metronome, which has the same speed.
        d -= engine::EngineService::deltaTime() * self->playingSpeed;
      }
      self->isCountingOff = false;
      // The iterators start at the end of this frame; waiting to start, they take no time.
      co_yield engine::WaitForEndOfFrame{};
      continue;
    }
    // After the frame's other routines, so the releases due in this frame go out before the
    // notes struck in it (a repeated key is released, then struck again).
    co_yield engine::WaitForEndOfFrame{};
  }
}

}  // namespace melodeck
