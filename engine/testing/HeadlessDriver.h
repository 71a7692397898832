#pragma once
#include "engine/core/Engine.h"

namespace engine {

class Scene;

// Runs the engine's main loop without a window, one frame per call, for tests and tools.
// It makes an empty active scene so objects can be created at once.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float frameDelta = 1.0f / 60.0f);

    Engine& engine() { return engine_; }
    Scene& scene() { return *scene_; }

    void Step() { Step(frameDelta_); }
    void Step(float unscaledDelta) { engine_.RunFrame(unscaledDelta); }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }

private:
    Engine engine_;
    Scene* scene_;
    float frameDelta_;
};

}  // namespace engine
