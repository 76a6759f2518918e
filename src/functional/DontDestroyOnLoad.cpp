/*
 * Hands its own game object to the engine's DontDestroyOnLoad on Awake.
 */
#include "functional/DontDestroyOnLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace melodeck {

void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

}  // namespace melodeck
