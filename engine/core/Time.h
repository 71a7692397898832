#pragma once
#include <cstdint>

namespace engine {

// The frame clock the game reads. Scaled values follow the time scale; unscaled ones follow the wall clock.
// During a physics step the scaled delta reads the fixed delta.
class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static float deltaTime() { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    static std::int64_t frameCount() { return frameCount_; }
    static float timeSinceSceneLoad() { return static_cast<float>(time_ - sceneLoadTime_); }
    // Longest real time one frame may account for, so a stall does not trigger a burst of physics steps.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    static bool inPhysicsStep() { return inPhysicsStep_; }

    // Driven by the main loop only.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void BeginPhysicsStep();
    static void EndPhysicsStep();
    static void MarkSceneLoaded() { sceneLoadTime_ = time_; }
    static bool PhysicsStepDue();  // another fixed step fits into the scaled time passed

private:
    // Accumulated in double so long sessions keep their resolution; read as float like the game expects.
    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline double sceneLoadTime_ = 0;
    static inline std::int64_t frameCount_ = 0;
    static inline bool inPhysicsStep_ = false;
};

}  // namespace engine
