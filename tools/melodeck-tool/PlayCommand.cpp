/*
 * Renders a score into a stereo WAV file, offline. Parse turns the arguments into PlayOptions and
 * refuses bad ones before the score is loaded; the measure range is checked against the score
 * afterwards. Run then starts an engine and an OfflinePlayback, sets up its player, runs it until
 * it stops and writes the collected samples.
 */
#include "PlayCommand.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "ToolUsageError.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Engine.h"
#include "framework/settings/UserSettings.h"
#include "player/SheetPlayer.h"
#include "player/render/OfflinePlayback.h"
#include "score/SaveLoad.h"

namespace melodeck {

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;

struct PlayOptions {
  std::string score;
  std::string wav;
  float speed = 1.0f;
  bool solfege = false;
  bool metronome = false;
  bool countOff = false;
  int from = -1;  // measure numbers from 1; -1 for the score's start and end
  int to = -1;
  int passes = 1;
};

// The whole text must be used up, so "3x" is refused although stoi reads a 3 from it. Text that is
// no number or too large makes stoi throw, which ends in the same usage error.
int PositiveInt(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size() && value >= 1) return value;
  } catch (const std::exception&) {
  }
  throw ToolUsageError(fmt::format("{} must be a whole number from 1 on, not '{}'", what, text));
}

PlayOptions Parse(const std::vector<std::string>& args) {
  if (args.size() < 3) throw ToolUsageError("play needs a score file and a WAV file");
  PlayOptions o;
  o.score = args[1];
  o.wav = args[2];
  for (size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so the loop's own ++i then goes on
    // to the next option.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw ToolUsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--speed") {
      const std::string& v = value();
      try {
        o.speed = std::stof(v);
      } catch (const std::exception&) {
        throw ToolUsageError("--speed needs a number, not '" + v + "'");
      }
      // Written as a negated range so that NaN, which stof accepts as text, is refused too: each
      // comparison with it is false.
      if (!(o.speed >= 0.05f && o.speed <= 16.0f)) throw ToolUsageError("--speed must lie between 0.05 and 16");
    } else if (a == "--solfege") {
      o.solfege = true;
    } else if (a == "--metronome") {
      o.metronome = true;
    } else if (a == "--count-off") {
      o.countOff = true;
    } else if (a == "--from") {
      o.from = PositiveInt(value(), "--from");
    } else if (a == "--to") {
      o.to = PositiveInt(value(), "--to");
    } else if (a == "--loop") {
      o.passes = PositiveInt(value(), "--loop");
    } else {
      throw ToolUsageError("unknown option " + a);
    }
  }
  // An end that was not given is -1, so the order is only checked when both are set. Equal numbers
  // are allowed and play one measure.
  if (o.from > 0 && o.to > 0 && o.to < o.from) throw ToolUsageError("--to comes before --from");
  return o;
}

}  // namespace

int PlayCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
  const PlayOptions o = Parse(args);
  auto score = SaveLoad::LoadScore(o.score);
  // The first staff stands for the measure count. Without staves it is 0, and then any --from or
  // --to is refused.
  const int measures = score->AllStaves.empty() ? 0 : static_cast<int>(score->AllStaves[0]->Measures.size());
  if (o.from > measures || o.to > measures) {
    throw ToolUsageError(fmt::format("the score has {} measures", measures));
  }
  if (o.solfege) {
    for (auto& part : score->Parts) part->Instrument = PartInstrumentType::SolfegeVoice;
  }
  UserSettings::Active = UserSettings::GetDefault();
  engine::EngineOptions engineOptions;
  // One engine step lasts as long as one audio block: 256 / 48000, about 5.3 ms.
  engineOptions.fixedDeltaTime = static_cast<float>(kBlock) / kRate;
  engine::Engine engine(engineOptions);
  double seconds = 0.0;
  {
    OfflinePlayback playback(score, {kRate, kBlock, 0, 0});
    if (!playback.ready()) throw std::runtime_error("the synthesizer could not be started");
    SheetPlayer& player = playback.player();
    player.SetPlayingSpeed(o.speed);
    player.UseMetronome = o.metronome;
    player.DoCountdown = o.countOff;
    player.IsLooping = o.passes > 1;
    // The staves take their steps in order: once the last one heard has started over, every
    // staff has, and the loop can be turned off for the final pass.
    int restarts = 0;
    // Ends as the highest index of a staff whose part is unmuted, or stays -1 when there is none.
    int last = -1;
    for (size_t s = 0; s < score->AllStaves.size(); ++s) {
      if (score->Parts[static_cast<size_t>(score->CreateStaffIndex(static_cast<int>(s)).PartIndex)]->IsUnmuted) {
        last = static_cast<int>(s);
      }
    }
    if (last >= 0) {
      player.StaffIterators()[static_cast<size_t>(last)]->OnRangeRestart.Add([&](int) {
        // With --loop 3 the second restart turns looping off, and the pass that has just begun is
        // the third and last.
        if (++restarts >= o.passes - 1) player.IsLooping = false;
      });
    }
    playback.Step();  // the voices set their channel gains
    // The options count measures from 1 and the player from 0, so --from 5 is passed as 4. An end
    // that was not given stays -1.
    player.Play(o.from > 0 ? o.from - 1 : -1, -1.0f, o.to > 0 ? o.to - 1 : -1, -1.0f);
    // Long enough for every pass at the slowest tempo, then one second for the sound to die away.
    playback.RunUntilStopped(60.0 * 60.0, 1.0);
    engine::WavWriter::Write16(o.wav, playback.Samples(), 2, kRate);
    // Left and right samples both count in Samples(), hence the division by two: 192000 samples
    // are 96000 frames, or 2.00 s.
    seconds = static_cast<double>(playback.Samples().size()) / 2.0 / kRate;
  }
  out << fmt::format("{}: {:.2f} s\n", o.wav, seconds);
  return 0;
}

}  // namespace melodeck
