#pragma once

#include <string>

namespace melodeck {

// The addresses of the maker's web pages. None is built in: a build can set them with the CMake
// options MELODECK_PRIVACY_POLICY_ADDRESS and MELODECK_DONATION_ADDRESS; without one the app
// shows no link and opens nothing.
class WebAddressesConfiguration {
 public:
  static std::string& PrivacyPolicyAddress();
  static std::string& DonationAddress();
};

}  // namespace melodeck
