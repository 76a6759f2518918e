/*
 * Plays channel messages through FluidSynth. The constructor builds settings, synth and bank
 * loader, LoadBank pushes an in-memory bank through that loader, then Process changes the synth's
 * state and RenderNextBlock fills buffer_ from it. FluidSynth opens banks by name, so the name
 * carries the address of the copy held in bank_ and the callbacks serve its bytes as a stream. If
 * construction fails, synth_ stays null, LoadBank reports an error and messages are ignored.
 */
#include "player/midi/MidiSynthesizer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace melodeck {

namespace {

// The loader's open callback only sees a name: the bank's address travels in it.
constexpr const char* kMemoryPrefix = "memory-bank:";

// A bank named a.sf2 at address 4096 becomes "memory-bank:4096:a.sf2". The MFile must stay at that
// address for as long as the name may be opened.
std::string MemoryName(const SoftwareSynth::MFile& file) {
  return std::string(kMemoryPrefix) + std::to_string(reinterpret_cast<uintptr_t>(&file)) + ":" + file.Name();
}

// Reverses MemoryName: checks the prefix, parses the decimal address and insists on the colon
// after it. A name of another form gives null, which tells FluidSynth that the open failed.
void* OpenBank(const char* filename) {
  const size_t prefix = std::strlen(kMemoryPrefix);
  if (filename == nullptr || std::strncmp(filename, kMemoryPrefix, prefix) != 0) return nullptr;
  const char* digits = filename + prefix;
  const char* end = digits + std::strlen(digits);
  uintptr_t address = 0;
  auto [stop, ec] = std::from_chars(digits, end, address);
  if (ec != std::errc() || stop == end || *stop != ':') return nullptr;
  const auto* file = reinterpret_cast<const SoftwareSynth::MFile*>(address);
  // Ownership of the stream passes to FluidSynth as a raw handle; CloseBank deletes it.
  return file->OpenRead().release();
}

int ReadBank(void* buf, fluid_long_long_t count, void* handle) {
  return static_cast<SoftwareSynth::MFile::Stream*>(handle)->Read(buf, count) ? FLUID_OK : FLUID_FAILED;
}

int SeekBank(void* handle, fluid_long_long_t offset, int origin) {
  return static_cast<SoftwareSynth::MFile::Stream*>(handle)->Seek(offset, origin) ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t TellBank(void* handle) { return static_cast<SoftwareSynth::MFile::Stream*>(handle)->Tell(); }

int CloseBank(void* handle) {
  delete static_cast<SoftwareSynth::MFile::Stream*>(handle);
  return FLUID_OK;
}

}  // namespace

MidiSynthesizer::MidiSynthesizer(int sampleRate, int audioChannels, int bufferSize, int bufferCount, int polyphony)
    : channels_(std::clamp(audioChannels, 1, 2)), frames_(std::max(1, bufferSize)), polyphony_(polyphony) {
  (void)bufferCount;
  // A null function silences these two log levels, for the whole process and not just this synth.
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  settings_ = new_fluid_settings();
  if (settings_ == nullptr) return;
  fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
  fluid_settings_setint(settings_, "synth.polyphony", std::max(1, polyphony));
  fluid_settings_setint(settings_, "synth.midi-channels", 16 * kChannelBanks);
  // FluidSynth counts stereo pairs here, so 1 still gives a left and a right side.
  fluid_settings_setint(settings_, "synth.audio-channels", 1);
  fluid_settings_setnum(settings_, "synth.gain", kGain);
  synth_ = new_fluid_synth(settings_);
  if (synth_ == nullptr) return;
  fluid_sfloader_t* loader = new_fluid_defsfloader(settings_);
  // The callbacks go in before the loader is added, after which the synth owns it.
  fluid_sfloader_set_callbacks(loader, OpenBank, ReadBank, SeekBank, TellBank, CloseBank);
  fluid_synth_add_sfloader(synth_, loader);
  buffer_.assign(static_cast<size_t>(frames_ * channels_), 0.0f);
  right_.assign(static_cast<size_t>(frames_), 0.0f);
}

MidiSynthesizer::~MidiSynthesizer() {
  // The synth was built on the settings, so it goes first. bank_ is a member and outlives both.
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
}

bool MidiSynthesizer::LoadBank(const SoftwareSynth::MFile& file, std::string& error) {
  if (synth_ == nullptr) {
    error = "the synthesizer could not be made";
    return false;
  }
  // The name points at this copy, not at the caller's object, which may be gone after the call.
  bank_ = std::make_unique<SoftwareSynth::MFile>(file);
  if (fluid_synth_sfload(synth_, MemoryName(*bank_).c_str(), 1) == FLUID_FAILED) {
    error = "'" + file.Name() + "' is not a SoundFont 2 bank";
    bank_.reset();
    return false;
  }
  return true;
}

void MidiSynthesizer::ResetControls() {
  if (synth_ != nullptr) fluid_synth_system_reset(synth_);
}

// Adding 127 before the division rounds to the nearest step: 128 gives 16383 / 255 = 64 and 255
// gives 127. Velocity 1 would come out as 0, so the lower bound lifts it to 1.
int MidiSynthesizer::MapVelocity(int velocity) {
  velocity = std::clamp(velocity, 0, 255);
  if (velocity == 0) return 0;
  return std::max(1, (velocity * 127 + 127) / 255);
}

void MidiSynthesizer::Process(int channel, int command, int data1, int data2) {
  if (synth_ == nullptr) return;
  switch (command) {
    case 0x90:
      // In MIDI a note-on with velocity 0 is a note-off.
      if (data2 == 0) {
        fluid_synth_noteoff(synth_, channel, data1);
      } else {
        fluid_synth_noteon(synth_, channel, data1, MapVelocity(data2));
      }
      break;
    case 0x80:
      fluid_synth_noteoff(synth_, channel, data1);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, channel, data1);
      break;
    case 0xB0:
      fluid_synth_cc(synth_, channel, data1, data2);
      break;
    default:
      break;
  }
}

void MidiSynthesizer::RenderNextBlock() {
  if (synth_ == nullptr) {
    std::fill(buffer_.begin(), buffer_.end(), 0.0f);
    return;
  }
  if (channels_ == 2) {
    // Both sides go into one buffer with stride 2, left from index 0 and right from index 1.
    fluid_synth_write_float(synth_, frames_, buffer_.data(), 0, 2, buffer_.data(), 1, 2);
  } else {
    // Mono output: the two sides mixed down.
    fluid_synth_write_float(synth_, frames_, buffer_.data(), 0, 1, right_.data(), 0, 1);
    for (int i = 0; i < frames_; ++i) buffer_[static_cast<size_t>(i)] = 0.5f * (buffer_[static_cast<size_t>(i)] + right_[static_cast<size_t>(i)]);
  }
}

int MidiSynthesizer::activeVoices() const {
  return synth_ != nullptr ? fluid_synth_get_active_voice_count(synth_) : 0;
}

}  // namespace melodeck
