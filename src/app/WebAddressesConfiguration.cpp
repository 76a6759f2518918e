/*
 * Keeps the two addresses in function-local statics seeded from build macros, and returns mutable
 * references, so a caller's change lasts for the rest of the run.
 */
#include "app/WebAddressesConfiguration.h"

#ifndef MELODECK_PRIVACY_POLICY_ADDRESS
#define MELODECK_PRIVACY_POLICY_ADDRESS ""
#endif
#ifndef MELODECK_DONATION_ADDRESS
#define MELODECK_DONATION_ADDRESS ""
#endif

namespace melodeck {

std::string& WebAddressesConfiguration::PrivacyPolicyAddress() {
  static std::string address = MELODECK_PRIVACY_POLICY_ADDRESS;
  return address;
}

std::string& WebAddressesConfiguration::DonationAddress() {
  static std::string address = MELODECK_DONATION_ADDRESS;
  return address;
}

}  // namespace melodeck
