#pragma once

namespace melodeck {

// Priorities of screen and panel input contexts; dialogs take numbers from 10001 up.
enum class InputContextPriority {
  Level0 = 0,
  Level1 = 100,
  Level2 = 200,
  Level3 = 300,
  Level4 = 400,
  Level5 = 500,
  Level6 = 600,
  Level7 = 700,
  Level8 = 800,
  Level9 = 900,
  Level10 = 1000,
};

}  // namespace melodeck
