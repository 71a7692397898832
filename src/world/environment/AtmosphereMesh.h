#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace Tavo {

class Planet;

// The air band round a planet: a fan from the planet centre out to the top of its gradient, drawn with the
// planet's atmosphere material behind the terrain. Lives on a copy of the atmosphere template under the
// planet's environment holder; the clouds drift with world time.
class AtmosphereMesh : public engine::Behaviour {
public:
    // Vertices of the fan: the centre, then the ring, whose last vertex repeats the first so the texture
    // wraps without a seam.
    static constexpr int kVertexCount = 128;

    engine::Ref<Planet> planet;
    std::shared_ptr<engine::Mesh> mesh;

    // A copy of `atmosphereTemplate` named after the planet under `holder`, sized to the gradient's top.
    static AtmosphereMesh* Create(Planet& planet, engine::Transform* holder,
                                  const AtmosphereMesh& atmosphereTemplate);

    // The fan's shape on a unit circle, made once: vertex 0 at the centre, the ring counter-clockwise
    // from +x. No texture coordinates.
    static const std::shared_ptr<const engine::Mesh>& FanShape();
    // Texture coordinates of a fan of `n` vertices: (0, 0) at the centre, ((i - 1) / (n - 2), 1) round the
    // ring.
    static void SetFanUVs(engine::Mesh& fan);

    void SetLayer(std::string_view layerName);

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Tavo
