#pragma once
#include "src/world_base/PostProcessingModule.h"

#include "engine/core/Behaviour.h"

#include <functional>

namespace Tavo {

// A camera's colour grading, fed by the world view each frame.
class PostProcessing : public engine::Behaviour {
public:
    // The planet's grading at the current height, and how much of the stars show (0 to 1).
    std::function<void(const PostProcessingModule::Key& key, float starFactor)> SetAmbient =
        [](const PostProcessingModule::Key&, float) {};
};

}  // namespace Tavo
