#pragma once

#include "engine/core/Component.h"
#include "framework/CallbackList.h"
#include "framework/audio/AudioRouteChangeReason.h"

namespace melodeck {

// Reports audio route changes of the iOS audio session once per frame. The desktop build has no
// audio session: set-up does nothing and the queries answer neutral values.
class iOSAudioHelpers : public engine::Component {
 public:
  // Bit flags of the audio session's ports.
  enum class PortType : int {
    None = 0,
    AVAudioSessionPortHDMI = 1,
    AVAudioSessionPortAirPlay = 2,
    AVAudioSessionPortBluetoothA2DP = 4,
    AVAudioSessionPortBluetoothHFP = 8,
    AVAudioSessionPortBluetoothLE = 16,
    AVAudioSessionPortBuiltInMic = 32,
    AVAudioSessionPortBuiltInReceiver = 64,
    AVAudioSessionPortBuiltInSpeaker = 128,
    AVAudioSessionPortCarAudio = 256,
    AVAudioSessionPortLineIn = 512,
    AVAudioSessionPortLineOut = 1024,
    AVAudioSessionPortUSBAudio = 2048,
  };

  static inline CallbackList<AudioRouteChangeReason, bool> AudioRouteChanged;
  static inline CallbackList<AudioRouteChangeReason> BluetoothDeviceChanged;

  static void Setup() {}
  static void ResetAudioCategory() {}
  [[nodiscard]] static bool AnyOutputConnected() { return false; }
  [[nodiscard]] static PortType GetInputsAndOutputsMask() { return PortType::None; }
  // Called by the platform side: stores the change for the next frame.
  static void AudioRouteChangedCallback(AudioRouteChangeReason reason, bool bluetooth);

  [[nodiscard]] static bool changeReceived() { return audioDeviceChangedCallbackReceived; }
  bool anyOutputConnected = false;

  void Update() override;

 private:
  static inline bool audioDeviceChangedCallbackReceived = false;
  static inline bool isBluetooth = false;
  static inline AudioRouteChangeReason audioRouteChangeReason = AudioRouteChangeReason::Unknown;
};

[[nodiscard]] constexpr iOSAudioHelpers::PortType operator|(iOSAudioHelpers::PortType a, iOSAudioHelpers::PortType b) {
  return static_cast<iOSAudioHelpers::PortType>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace melodeck
