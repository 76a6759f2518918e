/*
 * Hands out references to function-local statics, so the wait objects are built on first use and
 * shared by later calls.
 */
#include "functional/Yielders.h"

#include <map>

namespace melodeck {

const engine::WaitForEndOfFrame& Yielders::EndOfFrame() {
  static const engine::WaitForEndOfFrame endOfFrame;
  return endOfFrame;
}

const engine::WaitForSeconds& Yielders::WaitForSeconds(float seconds) {
  // Entries are never removed; map nodes keep their address.
  static std::map<float, engine::WaitForSeconds> waitForSecondsValues;
  auto it = waitForSecondsValues.find(seconds);
  // The lookup comes first, so a repeated duration builds no new wait object.
  if (it == waitForSecondsValues.end()) it = waitForSecondsValues.emplace(seconds, engine::WaitForSeconds{seconds}).first;
  return it->second;
}

}  // namespace melodeck
