/*
 * Tells major from minor keys; KeySignature uses the numbers in its hash.
 */
#pragma once

#include <string>

namespace melodeck {

enum class KeySignatureMode : int { Major = 0, Minor = 1 };

[[nodiscard]] std::string EnumName(KeySignatureMode mode);

}  // namespace melodeck
