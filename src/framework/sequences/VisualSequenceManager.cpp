/*
 * Drives a sequence through a small state machine: a section is Entering, Staying, then Exiting,
 * after which the next one enters, until the state becomes None. Update handles input first and
 * the clock second, and both paths move on through EnterNext, which either sets up a section or
 * ends the sequence. The timing lives in sectionInfo_, while showing, animating and ending are
 * delegated to the VisualSequence.
 */
#include "framework/sequences/VisualSequenceManager.h"

#include <algorithm>

#include "engine/input/EngineService.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;

const std::vector<KeyCode>& VisualSequenceManager::VisualSequence::DefaultSkipForwardKeys() {
  static const std::vector<KeyCode> keys{KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Mouse0};
  return keys;
}

const std::vector<KeyCode>& VisualSequenceManager::VisualSequence::DefaultSkipBackwardKeys() {
  static const std::vector<KeyCode> keys{KeyCode::LeftArrow};
  return keys;
}

const std::vector<KeyCode>& VisualSequenceManager::VisualSequence::DefaultForcedEndKeys() {
  static const std::vector<KeyCode> keys{KeyCode::Escape};
  return keys;
}

// The sequence must not be null and must be ready for calls, because AutoStart enters the first
// section from inside this constructor.
VisualSequenceManager::VisualSequenceManager(std::shared_ptr<VisualSequence> sequence) : sequence_(std::move(sequence)) {
  VisualSequence& s = *sequence_;
  if (s.CanGoForward) {
    if (!s.OverrideSkipForwardKeys.empty()) {
      skipForwardKeys_ = s.OverrideSkipForwardKeys;
    } else {
      skipForwardKeys_ = VisualSequence::DefaultSkipForwardKeys();
      // The right arrow joins only the default keys, and only when the left arrow can have its
      // counterpart role of going back.
      if (s.CanGoBackward) skipForwardKeys_.push_back(KeyCode::RightArrow);
    }
  }
  if (s.CanGoBackward) {
    skipBackwardKeys_ = s.OverrideSkipBackwardKeys.empty() ? VisualSequence::DefaultSkipBackwardKeys() : s.OverrideSkipBackwardKeys;
  }
  if (s.CanForcefullyEnd) {
    forcedEndKeys_ = s.OverrideForcedEndKeys.empty() ? VisualSequence::DefaultForcedEndKeys() : s.OverrideForcedEndKeys;
  }
  if (s.AutoStart) StartSequence();
}

void VisualSequenceManager::SetEnabled(int index, bool enable) {
  // With automatic management off, the sequence itself is responsible for showing and hiding its
  // sections.
  if (sequence_->AutoManageEnabledSections) sequence_->SetEnabledSection(index, enable);
}

void VisualSequenceManager::StartSequence() {
  const int count = sequence_->GetSectionCount();
  for (int i = 0; i < count; ++i) SetEnabled(i, false);
  // From -1, EnterNext steps to section 0 with nothing to disable. With no sections, -1 >= -1
  // holds there and the sequence ends at once.
  sectionInfo_.Index = -1;
  EnterNext(true, false);
}

void VisualSequenceManager::EnterNext(bool isForward, bool isForced) {
  VisualSequence& s = *sequence_;
  if (isForward && sectionInfo_.Index >= s.GetSectionCount() - 1) {
    End(false);
    return;
  }
  if (sectionInfo_.Index >= 0) SetEnabled(sectionInfo_.Index, false);
  // Going back from section 0 stays at 0 and enters it again.
  sectionInfo_.Index = std::max(0, sectionInfo_.Index + (isForward ? 1 : -1));
  const int i = sectionInfo_.Index;
  // All later phase limits count from this time, and the durations are read once per entry.
  sectionInfo_.StartTime = EngineService::time();
  sectionInfo_.Duration = s.GetSectionDuration(i);
  sectionInfo_.EnterDuration = s.GetSectionEnterDuration(i);
  sectionInfo_.ExitDuration = s.GetSectionExitDuration(i);
  sectionInfo_.State = SectionState::Entering;
  SetEnabled(i, true);
  const bool skipEntrance = isForced && (isForward ? s.SkipSectionEntranceOnSkipForward : s.SkipSectionEntranceOnSkipBackward);
  // The entrance is skipped when it has no duration, or on a user skip if the sequence asks for
  // that in this direction.
  s.EnterSection(i, sectionInfo_.EnterDuration, isForward, sectionInfo_.EnterDuration == 0.0f || skipEntrance);
}

void VisualSequenceManager::End(bool wasForced) {
  // Set before the callback, so a restart made from within it would not be overwritten.
  sectionInfo_.State = SectionState::None;
  sequence_->End(wasForced);
}

void VisualSequenceManager::ResetAnimatingSection() {
  // A staying section has no transition to reset; EnterNext disables it later.
  if (sectionInfo_.State != SectionState::Entering && sectionInfo_.State != SectionState::Exiting) return;
  sequence_->ResetAnimatingSection(sectionInfo_.Index);
  SetEnabled(sectionInfo_.Index, false);
}

void VisualSequenceManager::Skip(bool isForward) {
  ResetAnimatingSection();
  // The exit is told to skip, and the next section enters in the same call without waiting for
  // ExitDuration. For a section already Exiting this is a second ExitSection call, made after its
  // reset.
  sequence_->ExitSection(sectionInfo_.Index, sectionInfo_.ExitDuration, isForward, true);
  EnterNext(isForward, true);
}

bool VisualSequenceManager::Pressed(InputType type, const std::vector<KeyCode>& keys) const {
  if (EngineService::anyKeyDown()) {
    for (KeyCode k : keys) {
      if (EngineService::GetKeyDown(k)) return true;
    }
  }
  // Touches count for just one input type, and only in the frame they begin, so a held finger does
  // not skip repeatedly.
  if (type == sequence_->TouchSkipType) {
    const int touches = EngineService::touchCount();
    for (int i = 0; i < touches; ++i) {
      if (EngineService::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    }
  }
  return false;
}

void VisualSequenceManager::Update(bool allowInput) {
  if (sectionInfo_.State == SectionState::None) return;
  VisualSequence& s = *sequence_;
  if (allowInput) {
    // Ending takes priority over skipping, and forward over backward, so one frame performs at
    // most one of them.
    if (s.CanForcefullyEnd && Pressed(InputType::End, forcedEndKeys_)) {
      End(true);
      return;
    }
    if (s.CanGoForward && Pressed(InputType::Forward, skipForwardKeys_)) {
      Skip(true);
    } else if (s.CanGoBackward && Pressed(InputType::Backward, skipBackwardKeys_)) {
      Skip(false);
    }
    // Skipping forward from the last section ends the sequence.
    if (sectionInfo_.State == SectionState::None) return;
  }
  const float t = EngineService::time();
  const CurrentSectionInfo& c = sectionInfo_;
  // At most one phase change happens per call. With start 10, enter 0.5, stay 3 and exit 0.5,
  // staying begins after 10.5, the exit after 13.5 and the next section after 14.
  switch (c.State) {
    case SectionState::Entering:
      if (t > c.StartTime + c.EnterDuration) sectionInfo_.State = SectionState::Staying;
      break;
    case SectionState::Staying:
      if (t > c.StartTime + c.EnterDuration + c.Duration) {
        s.ExitSection(c.Index, c.ExitDuration, true, false);
        sectionInfo_.State = SectionState::Exiting;
      }
      break;
    case SectionState::Exiting:
      // The next section starts from the current time, so any frame overshoot delays the following
      // sections slightly.
      if (t > c.StartTime + c.EnterDuration + c.Duration + c.ExitDuration) EnterNext(true, false);
      break;
    case SectionState::None:
      break;
  }
}

}  // namespace melodeck
