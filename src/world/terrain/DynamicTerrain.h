#pragma once
#include "src/world/terrain/DynamicChunk.h"
#include "src/world/terrain/RockData.h"

#include "src/foundation/util/Double3.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace Tavo {

class Planet;

// A planet's surface near a viewer as a level-of-detail tree of pie slices: fine chunks near the view point,
// coarse ones far away. Each frame it splits or merges a few chunks, testing a chunk again only once the
// view has moved far enough to change its answer; the finest chunks carry the surface rocks.
class DynamicTerrain : public engine::Behaviour {
public:
    static constexpr int kStepsPerFrame = 20;
    static constexpr int kLoadFullySteps = 500;

    engine::Ref<Planet> planet;
    std::function<void(DynamicChunk&)> setupChunk;  // runs for every new chunk
    float verticeSizeMultiplier = 1.0f;
    float loadDistanceMultiplier = 1.0f;
    int layer = 0;
    std::shared_ptr<engine::Material> material;
    bool useTerrainUV = false;
    engine::Ref<engine::SceneObject> chunkTemplate;  // an object with a mesh
    std::optional<RockData> rockData;
    engine::Ref<engine::SceneObject> rockTemplate;  // its first child has the sprite

    Double3 position;  // the view point, z halved
    double distanceMoved = 1.0;
    std::vector<std::unique_ptr<DynamicChunk>> allChunks;
    std::vector<DynamicChunk*> activeChunks;
    DynamicChunk* bestSplit = nullptr;
    DynamicChunk* bestMerge = nullptr;

    // A terrain on a new object named after the planet, already loaded around the view point.
    static DynamicTerrain* Create(Planet& planet, Double3 viewPosition,
                                  std::function<void(DynamicChunk&)> setupChunk, float verticeSizeMultiplier,
                                  float loadDistanceMultiplier, std::string_view layerName,
                                  std::shared_ptr<engine::Material> material, bool useTerrainUV,
                                  engine::SceneObject* chunkTemplate, std::optional<RockData> rockData,
                                  engine::SceneObject* rockTemplate);

    // A point that is not finite is ignored: it would stop the terrain from ever updating again.
    void SetViewPosition(Double3 p);
    // Splits at once (after creation and teleports), up to kLoadFullySteps times.
    void LoadFully();
    void SetLayer(std::string_view layerName);
    // One frame's work: up to kStepsPerFrame split or merge tests; how many ran.
    int UpdateChunks();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    DynamicChunk* CreateChunk(DynamicChunk* parent, double from, int LOD);
    void Activate(DynamicChunk& chunk);
    void Deactivate(DynamicChunk& chunk);
    void DestroyChunk(DynamicChunk& chunk);
    void SplitTest(DynamicChunk& chunk);
    void MergeTest(DynamicChunk& chunk);
    void ChooseBest();
    void ScatterRocks(DynamicChunk& chunk);
    double LoadDistance(int LOD) const;
    bool IsShown(const DynamicChunk* chunk) const { return chunk && chunk->shown; }
};

}  // namespace Tavo
