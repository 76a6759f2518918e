/*
 * Measures how fast a sixteen-part score is synthesized offline and, where fluidsynth is
 * installed, compares the result with it. The score is played through the player into a sample
 * buffer while the MIDI messages are logged. The last run's log is then written as a MIDI file for
 * fluidsynth to render with the same SoundFont. Both sides are reduced to seconds of audio per
 * second of work, so differing lengths of audio can still be compared.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "framework/settings/UserSettings.h"
#include "player/SheetPlayer.h"
#include "player/midi/MidiOut.h"
#include "player/midi/MidiSynthesizer.h"
#include "player/render/OfflinePlayback.h"
#include "score/Score.h"

using namespace melodeck;

namespace {

// At this rate a block of 512 frames lasts about 10.7 ms.
constexpr int kRate = 48000;
constexpr int kBlock = 512;

NotePtr MakeNote(float length, int semitones) {
  auto n = std::make_shared<Note>();
  n->Length = Length(length);
  n->Pitch = Pitch(semitones);
  return n;
}

// Sixteen parts (fifteen instruments and drums), 16 measures at 120 bpm of eighths, quarters and
// two-note chords: 32 seconds of music.
ScorePtr SixteenParts() {
  std::vector<PartPtr> parts;
  for (int p = 0; p < 16; ++p) {
    auto part = std::make_shared<Part>();
    part->Name = "Part " + std::to_string(p + 1);
    // The fifteen pitched parts step through the instruments eight apart, from 1 for the first to
    // 14 * 8 + 1 = 113 for the last; the sixteenth takes the drums.
    part->Instrument = p == 15 ? PartInstrumentType::Drums : static_cast<PartInstrumentType>((p * 8 + 1) % 128);
    auto staff = std::make_shared<Staff>();
    for (int m = 0; m < 16; ++m) {
      auto measure = std::make_shared<Measure>();
      measure->TimeSignature = TimeSignature(4, 4);
      measure->Bpm = 120;
      // Pitches rise by three semitones a part and shift with the measure: part 14 in measure 4
      // starts from 24 + 42 + 4 = 70. Drums stay between 24 and 27.
      const int base = p == 15 ? 24 + (m % 4) : 24 + 3 * p + (m % 5);
      for (int beat = 0; beat < 4; ++beat) {
        // Each branch fills exactly one beat, so every measure adds up to 4/4. Part 0 gets two
        // eighths, a chord, a quarter and two eighths again; adding p to the beat staggers the
        // pattern between parts.
        if ((p + beat) % 3 == 0) {
          measure->Notes.push_back(MakeNote(0.5f, base + beat));
          measure->Notes.push_back(MakeNote(0.5f, base + beat + 2));
        } else if ((p + beat) % 3 == 1) {
          auto chord = Note::CreateChordedNote(MakeNote(1.0f, base + 7));
          chord->AddToChord(MakeNote(1.0f, base + beat));
          measure->Notes.push_back(chord);
        } else {
          measure->Notes.push_back(MakeNote(1.0f, base + 4));
        }
      }
      staff->Measures.push_back(measure);
    }
    part->Staves.push_back(staff);
    parts.push_back(part);
  }
  return std::make_shared<Score>(std::move(parts));
}

// A format-0 Standard MIDI File of the logged messages, 12000 ticks a second (frames / 4).
void WriteMidi(const std::vector<LoggedMidiMessage>& log, int64_t firstFrame, const std::filesystem::path& file) {
  std::vector<uint8_t> track;
  // Writes a MIDI variable-length number: seven bits at a time are collected lowest first, then
  // emitted in reverse, with the high bit set on all but the last byte. 300 becomes 0x82 0x2C.
  // Five bytes hold any 32-bit value.
  auto varLen = [&](uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while ((v >>= 7) != 0) bytes[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) track.push_back(bytes[--n]);
  };
  varLen(0);
  track.insert(track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 500000 us a quarter
  int64_t lastTick = 0;
  for (const auto& m : log) {
    // Messages from before the first frame are clamped to tick 0. Dividing the absolute frame, not
    // the difference, keeps rounding from adding up: frames 3, 6 and 9 give ticks 0, 1 and 2. The
    // log has to be in frame order, because the delta is cast to unsigned.
    const int64_t tick = std::max<int64_t>(0, m.Frame - firstFrame) / 4;
    varLen(static_cast<uint32_t>(tick - lastTick));
    lastTick = tick;
    // The low four bits hold the channel and are masked off to tell the kind of message.
    const int command = m.Message.Command & 0xF0;
    track.push_back(m.Message.Command);
    track.push_back(m.Message.Data1);
    // The file carries the velocity the synthesizer hears.
    if (command == 0x90) {
      track.push_back(static_cast<uint8_t>(MidiSynthesizer::MapVelocity(m.Message.Data2)));
    } else if (command != 0xC0) {
      // A program change (0xC0) has a single data byte, so its second one is left out.
      track.push_back(m.Message.Data2);
    }
  }
  // The end-of-track event comes 12000 ticks, one second, after the last message.
  varLen(kRate / 4);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  // The header declares format 0, one track and 0x1770 = 6000 ticks a quarter; at half a second a
  // quarter that makes the 12000 ticks a second used above.
  std::vector<uint8_t> file_bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x17, 0x70};  // 6000 a quarter
  file_bytes.insert(file_bytes.end(), {'M', 'T', 'r', 'k'});
  const auto size = static_cast<uint32_t>(track.size());
  // MIDI chunk lengths are big-endian, so the highest byte goes first: 300 is written as 0, 0, 1,
  // 44.
  for (int i = 3; i >= 0; --i) file_bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
  file_bytes.insert(file_bytes.end(), track.begin(), track.end());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(file_bytes.data()),
                                              static_cast<std::streamsize>(file_bytes.size()));
}

// Wall-clock time of a shell command, process start-up included; -1 when it exits with a nonzero
// status.
double Seconds(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Renders the sixteen-part score offline: "realtime" is seconds of audio per second of work.
// With fluidsynth installed, the same notes as a MIDI file are rendered by `fluidsynth -F` with
// the same SoundFont, polyphony and gain (its start-up, timed on an empty file, taken off), and
// "vs_fluidsynth" is our real-time factor over its.
void RenderSixteenParts(benchmark::State& state) {
  engine::EngineOptions options;
  // One engine step advances time by exactly one audio block.
  options.fixedDeltaTime = static_cast<float>(kBlock) / kRate;
  engine::Engine engine(options);
  UserSettings::Active = UserSettings::GetDefault();
  auto score = SixteenParts();
  double audio = 0.0;
  double work = 0.0;
  std::vector<LoggedMidiMessage> log;
  int64_t firstFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto playback = std::make_unique<OfflinePlayback>(score, OfflinePlayback::Options{kRate, kBlock, 0, 1 << 18});
    // This first step happens before the clock starts. The samples it yields are interleaved
    // stereo, so half their number is the frame at which the measured audio and the MIDI file
    // begin.
    playback->Step();
    firstFrame = static_cast<int64_t>(playback->Samples().size() / 2);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    playback->player().Play(-1, -1, -1, -1);
    playback->RunUntilStopped(120.0, 1.0);
    work += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    audio += static_cast<double>(playback->Samples().size() / 2 - static_cast<size_t>(firstFrame)) / kRate;
    state.PauseTiming();
    // The log is taken before the playback is destroyed; the last iteration's log is the one
    // exported.
    log = playback->MessageLog();
    playback.reset();
    state.ResumeTiming();
  }
  state.counters["realtime"] = audio / work;
  // Without fluidsynth on the path, only the "realtime" counter is reported.
  if (std::system("command -v fluidsynth > /dev/null 2>&1") != 0) return;
  const auto dir = std::filesystem::temp_directory_path() / "melodeck-bench";
  std::filesystem::create_directories(dir);
  WriteMidi(log, firstFrame, dir / "sixteen.mid");
  WriteMidi({}, 0, dir / "empty.mid");
  const auto bank = engine::Paths::assetsPath() / "softsynth.sf2";
  auto command = [&](const char* midi) {
    return "fluidsynth -ni -q -F '" + (dir / "out.wav").string() + "' -r 48000 -o synth.polyphony=" +
           std::to_string(MidiOut::kPolyphony) + " -g 0.5 '" + bank.string() + "' '" + (dir / midi).string() +
           "' > /dev/null 2>&1";
  };
  const int runs = static_cast<int>(state.iterations());
  double full = 0.0;
  double empty = 0.0;
  for (int i = 0; i < runs; ++i) {
    // Both commands write the same out.wav, so the full score is rendered second: the file size
    // read after the loop must be that of the music.
    empty += Seconds(command("empty.mid"));
    full += Seconds(command("sixteen.mid"));
  }
  // fluidsynth renders on past the last event: its own length counts for it.
  const double theirAudio =
      static_cast<double>(std::filesystem::file_size(dir / "out.wav") - 44) / (2.0 * 2.0 * kRate);
  // The audio length comes from the file size less a 44-byte WAV header, at two channels of two
  // bytes. If five runs took 3 s in full and 1 s empty, each cost 0.4 s, and 34 s of audio would
  // give a factor of 85.
  const double theirs = theirAudio / ((full - empty) / runs);
  state.counters["fluidsynth_realtime"] = theirs;
  state.counters["vs_fluidsynth"] = (audio / work) / theirs;
  std::filesystem::remove_all(dir);
}
// The fixed count also sets how often fluidsynth runs on each of its two files.
BENCHMARK(RenderSixteenParts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
