#pragma once

namespace melodeck {

// Switches of the iOS audio session set-up.
struct iOSAudioHelpersConfiguration {
  static inline bool PollOutputChangesOnUpdate = false;
  static inline bool UseVideoRecordingMode = false;
  static inline bool UseMixWithOthers = false;
  static inline bool UseBluetoothHFP = false;
};

}  // namespace melodeck
