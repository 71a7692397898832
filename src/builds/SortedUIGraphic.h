#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Shader;
}

namespace Tavo {

class RenderSortingManager;

// Gives a world-space interface graphic the depth and render queue of a part sorting layer, at the top of
// that layer's slice, so that it draws over the layer's parts and under nearer layers.
class SortedUIGraphic : public engine::Behaviour {
public:
    std::string selectedLayer;
    engine::Ref<RenderSortingManager> manager;  // the scene's when unset
    std::shared_ptr<engine::Shader> shader;     // the overlay shader when unset

    SortedUIGraphic() { SkipFrameCallbacks(); }

protected:
    void OnStart() override;
};

}  // namespace Tavo
