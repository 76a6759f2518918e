#pragma once

#include <memory>
#include <vector>

#include "engine/input/KeyCode.h"

namespace melodeck {

// Plays slide-like sections one after another on EngineService's clock: each enters, stays and
// exits for its durations; keys and touches may skip forward, back or end the sequence. The
// owner calls Update once per frame.
class VisualSequenceManager {
 public:
  enum class SectionState { None = 0, Entering = 1, Staying = 2, Exiting = 3 };
  enum class InputType { Forward = 0, Backward = 1, End = 2 };

  // The content being shown.
  class VisualSequence {
   public:
    virtual ~VisualSequence() = default;

    bool AutoStart = true;
    bool CanGoForward = true;
    bool CanGoBackward = false;
    bool CanForcefullyEnd = false;
    bool SkipSectionEntranceOnSkipForward = false;
    bool SkipSectionEntranceOnSkipBackward = false;
    bool AutoManageEnabledSections = true;
    // Empty lists use the defaults.
    std::vector<engine::KeyCode> OverrideSkipForwardKeys;
    std::vector<engine::KeyCode> OverrideSkipBackwardKeys;
    std::vector<engine::KeyCode> OverrideForcedEndKeys;
    InputType TouchSkipType = InputType::Forward;

    [[nodiscard]] virtual int GetSectionCount() = 0;
    [[nodiscard]] virtual float GetSectionDuration(int sectionIndex) = 0;
    [[nodiscard]] virtual float GetSectionEnterDuration(int sectionIndex) = 0;
    [[nodiscard]] virtual float GetSectionExitDuration(int sectionIndex) = 0;
    virtual void SetEnabledSection(int sectionIndex, bool enable) = 0;
    virtual void EnterSection(int sectionIndex, float duration, bool isForward, bool doSkip) = 0;
    virtual void ExitSection(int sectionIndex, float duration, bool isForward, bool doSkip) = 0;
    virtual void ResetAnimatingSection(int sectionIndex) = 0;
    virtual void End(bool wasForced) = 0;

    static const std::vector<engine::KeyCode>& DefaultSkipForwardKeys();
    static const std::vector<engine::KeyCode>& DefaultSkipBackwardKeys();
    static const std::vector<engine::KeyCode>& DefaultForcedEndKeys();
  };

  struct CurrentSectionInfo {
    int Index = -1;
    SectionState State = SectionState::None;
    float StartTime = 0.0f;
    float Duration = 0.0f;
    float EnterDuration = 0.0f;
    float ExitDuration = 0.0f;
  };

  // Chooses the key lists and, with AutoStart, starts the sequence.
  explicit VisualSequenceManager(std::shared_ptr<VisualSequence> sequence);

  // Disables every section and enters the first.
  void StartSequence();
  // The frame's step: input (when allowed), then time.
  void Update(bool allowInput);

  [[nodiscard]] const CurrentSectionInfo& sectionInfo() const { return sectionInfo_; }
  [[nodiscard]] const std::vector<engine::KeyCode>& skipForwardKeys() const { return skipForwardKeys_; }
  [[nodiscard]] const std::vector<engine::KeyCode>& skipBackwardKeys() const { return skipBackwardKeys_; }
  [[nodiscard]] const std::vector<engine::KeyCode>& forcedEndKeys() const { return forcedEndKeys_; }

 private:
  void EnterNext(bool isForward, bool isForced);
  void Skip(bool isForward);
  void End(bool wasForced);
  void ResetAnimatingSection();
  void SetEnabled(int index, bool enable);
  [[nodiscard]] bool Pressed(InputType type, const std::vector<engine::KeyCode>& keys) const;

  std::shared_ptr<VisualSequence> sequence_;
  CurrentSectionInfo sectionInfo_;
  std::vector<engine::KeyCode> skipForwardKeys_;
  std::vector<engine::KeyCode> skipBackwardKeys_;
  std::vector<engine::KeyCode> forcedEndKeys_;
};

}  // namespace melodeck
