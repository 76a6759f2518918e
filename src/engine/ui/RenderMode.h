/*
 * Lists the three render modes with explicit values 0 to 2.
 */
#pragma once

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

}  // namespace engine
