#pragma once
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/parts/rendering/SortingMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {

// Puts a scene object that is not a part (a sprite, a flame) into the part order: it writes a render
// queue and "_Depth" into its renderer's material when it starts.
class SortingSetter : public engine::Behaviour {
public:
    SortingSetter() { SkipFrameCallbacks(); }

    SortingMode sortingMode = SortingMode::DepthOnly;
    float depth = 0.0f;                         // absolute, or inside the layer for the relative mode
    std::string selectedLayer;                  // for the relative mode
    engine::Ref<RenderSortingManager> manager;  // for the relative mode; the scene's when not set
    std::int32_t renderQueue = 3000;            // for the absolute modes
    bool setSharedMaterial = false;             // change the material every sharer draws with

    // The manager's layers; none without one.
    std::vector<std::string> GetLayers() const;

protected:
    void OnStart() override;
};

}  // namespace Tavo
