#pragma once
#include "src/foundation/util/Double2.h"
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class Planet;
class TerrainColliderLoader;

// The ground colliders of the flight scene: short strips of the terrain around each physics object, keyed
// by their index around the planet and shared by every object that needs them.
class TerrainColliderManager : public engine::Behaviour {
public:
    static inline engine::Ref<TerrainColliderManager> main;

    static constexpr int kStripVertices = 11;

    struct Strip {
        std::vector<TerrainColliderLoader*> owners;
        engine::Ref<engine::SceneObject> object;  // "Collider", a child of the manager
        Double2 position;                         // global offset of the strip
    };

    Variables::Bool_Local hasColliders;  // true while any strip exists

    TerrainColliderManager() { SkipFrameCallbacks(); }

    // Fraction of the circumference one strip spans: ten vertex steps of the finest terrain mesh.
    static double GetAngularChunkSize(const Planet& planet);

    void AddChunks(const std::vector<int>& indexes, TerrainColliderLoader* loader);
    void RemoveChunks(const std::vector<int>& indexes, TerrainColliderLoader* loader);

    const std::map<int, Strip>& Strips() const { return strips; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void CreateStrip(int index, const Planet* planet, Strip& strip);
    void PlaceStrips();

    std::map<int, Strip> strips;
};

}  // namespace Tavo
