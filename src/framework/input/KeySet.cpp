/*
 * Tests key chords against the engine's current key state, hashes them, and names key states.
 */
#include "framework/input/KeySet.h"

#include <algorithm>

#include "engine/input/EngineService.h"
#include "framework/input/KeyState.h"

namespace melodeck {

using engine::EngineService;

const char* KeyStateName(KeyState state) {
  switch (state) {
    case KeyState::None: return "None";
    case KeyState::Down: return "Down";
    case KeyState::Up: return "Up";
    case KeyState::Stay: return "Stay";
  }
  return "Unknown";
}

bool KeySet::IsHeld() const {
  return std::all_of(Keys.begin(), Keys.end(), [](engine::KeyCode k) { return EngineService::GetKey(k); });
}

// The emptiness test must come first, since back() is undefined on an empty vector. Pressing Z and
// then Control does not trigger a Control, Z chord.
bool KeySet::WentDown() const { return !Keys.empty() && EngineService::GetKeyDown(Keys.back()) && IsHeld(); }

size_t KeySet::Hash() const {
  // 32-bit arithmetic with wrap-around, as the stored hash was defined.
  unsigned int hash = 17;
  // Order matters, and an empty set gives 17; a single key with code 1 gives 17 * 23 + 1 = 392.
  for (engine::KeyCode k : Keys) hash = hash * 23u + static_cast<unsigned int>(static_cast<int>(k));
  return static_cast<size_t>(static_cast<int>(hash));
}

}  // namespace melodeck
