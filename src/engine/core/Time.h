#pragma once

namespace engine {

// The frame clock the loop advances once per frame. Read it through EngineService.
struct Time {
  // Two times closer than this are the same time; waits end when they are this close to done.
  static constexpr float Tolerance = 1e-4f;

  static inline float time = 0.0f;
  static inline float deltaTime = 0.0f;
  static inline float unscaledTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float smoothDeltaTime = 0.0f;
  static inline float realtimeSinceStartup = 0.0f;
  static inline float timeSinceLevelLoad = 0.0f;
  static inline float levelLoadTime = 0.0f;
  static inline float timeScale = 1.0f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline float maximumParticleDeltaTime = 0.03f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0.0f;
  static inline float fixedUnscaledTime = 0.0f;
  static inline float fixedUnscaledDeltaTime = 0.02f;
  static inline bool inFixedTimeStep = false;
  static inline int captureFramerate = 0;
  static inline int frameCount = 0;
  static inline int renderedFrameCount = 0;

  // Starts a frame of `unscaledDelta` seconds at real time `realNow`.
  static void BeginFrame(float unscaledDelta, float realNow);
  static void Reset();
};

}  // namespace engine
