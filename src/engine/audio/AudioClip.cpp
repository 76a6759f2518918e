/*
 * Turns WAV data into AudioClip objects that hold float samples at the file's own channel count
 * and rate. Load finds a resource and caches it, LoadWav reads a file, and FromWavBytes takes
 * bytes already in memory; each relies on Decode, where SDL parses and converts the data. Data
 * that cannot be read or converted is logged and yields null. The cache map has no lock, so Load
 * and ClearCache must not overlap on different threads.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

std::shared_ptr<const AudioClip> Decode(std::string name, const std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close rw itself, on failure too.
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length) == nullptr) {
    Debug::LogError("Cannot read the WAV audio '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format changes.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) < 0) {
    SDL_FreeWAV(buffer);
    Debug::LogError("Cannot convert the WAV audio '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 16-bit audio
  // become 2000 bytes of float.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Debug::LogError("Cannot convert the WAV audio '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  int bytesOut = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  std::vector<float> samples(static_cast<size_t>(bytesOut) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), wav.channels, wav.freq);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(interleaved)), channels_(channels), frequency_(frequency) {
  if (channels_ < 1 || frequency_ < 1) throw std::invalid_argument("AudioClip needs at least one channel and a positive rate");
  // Drops an incomplete last frame: 7 samples in 2 channels give 3 frames and 6 samples.
  frames_ = static_cast<int64_t>(data_.size()) / channels_;
  data_.resize(static_cast<size_t>(frames_ * channels_));
}

std::shared_ptr<const AudioClip> AudioClip::FromWavBytes(std::string name, const std::vector<uint8_t>& bytes) {
  return Decode(std::move(name), bytes);
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  try {
    bytes = FileSystem::ReadAllBytes(file);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Cannot read the WAV audio: ") + e.what());
    return nullptr;
  }
  return Decode(file.stem().string(), bytes);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = Resources::Locate(path, {".wav"});
  if (!file) return nullptr;
  auto clip = LoadWav(*file);
  // Failures are not cached, so a later call tries the file again.
  if (clip) cache.emplace(path, clip);
  return clip;
}

// Clips still held elsewhere live on; a later Load decodes a new copy.
void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace engine
