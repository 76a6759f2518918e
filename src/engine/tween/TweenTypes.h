#pragma once

namespace engine {

// How a tween with several loops plays each one after the first.
enum class LoopType { Restart, Yoyo };
// Normal tweens advance once per frame from the engine's hook; manual ones by Tweens::ManualUpdate.
enum class UpdateType { Normal, Manual };
// Which frame time advances a tween.
enum class TimeMode { Scaled, Unscaled };
// Whether a finished root tween is killed.
enum class AutoKill { On, Off };
// Whether Rewind and Restart play the delay again.
enum class DelayMode { Include, Skip };
// Whether a kill first completes the tween (firing its callbacks).
enum class KillMode { Kill, CompleteFirst };
// Whether a tween plays after Goto.
enum class PlayState { Paused, Playing };

}  // namespace engine
