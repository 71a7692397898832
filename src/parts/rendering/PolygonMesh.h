#pragma once
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/BasicTexture.h"
#include "src/parts/rendering/ColorModule.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace Tavo {

class PolygonData;

// The mesh of a flat polygon piece of a part (fins, plates, legs): the outline's convex pieces as
// triangles, with the texture's unit square laid over the authored bounds quad.
class PolygonMesh : public BaseMesh, public I_InitializePartModule {
public:
    // Where the tint comes from.
    enum class ColorType { Module = 0, Local = 1 };

    engine::Ref<PolygonData> polygonModule;
    // Bottom-left, top-left, top-right, bottom-right of the quad the texture is laid over; without all
    // four the texture's corner (0, 0) covers the whole piece.
    std::vector<engine::Vector2> bounds;
    BasicTexture texture;
    ColorType type = ColorType::Module;
    engine::Color colorBasic = engine::Color::White();
    engine::Ref<ColorModule> colorModule;
    bool initialized = false;

    std::int32_t Priority() const override { return 0; }
    void Initialize() override;
    void GenerateMesh() override;
};

}  // namespace Tavo
