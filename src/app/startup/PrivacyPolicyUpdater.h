#pragma once

#include <vector>

#include "framework/startup/CompatibilityUpdater.h"

namespace melodeck {

// Meant to show the privacy-policy dialog after an update that changed the policy; this build's
// update does nothing.
class PrivacyPolicyUpdater : public CompatibilityUpdater {
 public:
  // Program versions that changed the policy.
  std::vector<int> versionsWithPrivacyPolicyUpdates;

  [[nodiscard]] engine::Routine ExecuteUpdate(int lastRunVersion) override;
  // True for a first run (0 or below) or when a listed version lies after `lastRunVersion` and
  // at or before this version.
  [[nodiscard]] bool HasPrivacyPolicyUpdate(int lastRunVersion) const;
};

}  // namespace melodeck
