/*
 * Tells by comparing version numbers whether the policy changed since the last run; the update
 * routine ends at once.
 */
#include "app/startup/PrivacyPolicyUpdater.h"

#include "framework/startup/Version.h"

namespace melodeck {

engine::Routine PrivacyPolicyUpdater::ExecuteUpdate(int) { co_return; }

bool PrivacyPolicyUpdater::HasPrivacyPolicyUpdate(int lastRunVersion) const {
  if (lastRunVersion <= 0) return true;
  for (int version : versionsWithPrivacyPolicyUpdates) {
    // With 5 listed, a last run of 5 gives false.
    if (lastRunVersion < version && version <= Version::AsInt) return true;
  }
  return false;
}

}  // namespace melodeck
