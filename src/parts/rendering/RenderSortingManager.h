#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Material;
}

namespace Tavo {

// Orders the part layers of a scene: each listed layer gets a block of render queues and a slice of the
// depth range that part shaders write, the first-listed on top. Hands out one part material per queue,
// shared by every part drawn in it.
class RenderSortingManager : public engine::Behaviour {
public:
    static constexpr int kBaseQueue = 3000;
    static constexpr int kQueuesPerLayer = 50;

    static inline engine::Ref<RenderSortingManager> main;

    RenderSortingManager() { SkipFrameCallbacks(); }

    std::vector<std::string> layers;  // the topmost first
    // Layers whose parts draw darker, so they read as set aside (the build's inactive grid).
    std::vector<std::string> dimmedLayers;
    static constexpr float kDimmedBrightness = 0.45f;

    // Counted from the bottom: the first-listed layer has the highest; -1 for an unlisted one.
    int GetLayerOrder(const std::string& layer) const;
    // 3000 for an unlisted layer.
    int GetRenderQueue(const std::string& layer) const;
    // The depth inside the layer's slice of 0..1; an unlisted layer leaves it as it is.
    float GetGlobalDepth(float depth, const std::string& layer) const;

    // Null while there is no parts loader or it has no such base material.
    std::shared_ptr<engine::Material> GetPartMaterial(int renderQueue);
    std::shared_ptr<engine::Material> GetPartModelMaterial(int renderQueue, bool useNormals);
    // The copy of `base` for the queue, made on first request; dimmed when the queue is a dimmed layer's.
    std::shared_ptr<engine::Material> GetMaterial(const std::shared_ptr<engine::Material>& base,
                                                  int renderQueue);

    using MaterialCache =
        std::map<std::pair<std::shared_ptr<engine::Material>, int>, std::shared_ptr<engine::Material>>;
    // Every copy made so far, by base material and queue.
    const MaterialCache& partMaterialCache() const { return partMaterials; }

protected:
    void OnCreate() override;

private:
    bool IsDimmedQueue(int renderQueue) const;

    MaterialCache partMaterials;
};

}  // namespace Tavo
