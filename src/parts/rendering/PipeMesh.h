#pragma once
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/ColorModule.h"
#include "src/parts/rendering/ColorSegments.h"
#include "src/parts/rendering/TextureSegment.h"
#include "src/parts/rendering/TextureSelector.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "src/foundation/util/PipePoint.h"
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Event_Local.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Tavo {

class PipeData;
class PipeShape;

// The mesh of a pipe-shaped part (tanks, cones, fuselages, engines): one textured quad per slice of the
// pipe, cut wherever the pipe, a texture or a tint changes, with perspective-correct coordinates and a
// shading term that lights widening and narrowing stretches from one side.
class PipeMesh : public BaseMesh, public I_InitializePartModule {
public:
    enum class KeyMode { Single = 0, Multiple = 1 };
    enum class WidthMode { Standard = 0, Composed = 1 };

    struct TextureKey {
        TextureSelector texture;
        float height = 0.0f;  // where the key ends; negative counts back from the top
    };

    // The texture choice along the pipe.
    struct Textures {
        KeyMode textureMode = KeyMode::Single;
        TextureSelector texture;           // Single
        std::vector<TextureKey> textures;  // Multiple
        WidthMode widthMode = WidthMode::Standard;
        Variables::Composed_Float width;  // the ideal size when Composed

        // The colour, shape and shadow pieces along the pipe. An asset that is not set lays nothing.
        std::array<std::vector<TextureSegment>, 3> GetSegments(const PipeShape& pipe,
                                                               const engine::Transform& transform,
                                                               engine::Vector2 lightDirection);
        // The size texture images are picked for. Throws std::runtime_error for an unknown width mode.
        float GetIdealSize(const PipeShape& pipe);
    };

    struct ColorSelector {
        enum class SourceType { Local = 0, Module = 1 };

        SourceType type = SourceType::Local;
        engine::Color colorBasic = engine::Color::White();
        engine::Ref<ColorModule> colorModule;

        // White for a module selector without module.
        engine::Color GetColor() const;
    };

    struct ColorKey {
        ColorSelector color;
        float height = 0.0f;  // where the key ends, from the start; used as it stands
    };

    // The tint choice along the pipe.
    struct Colors {
        KeyMode mode = KeyMode::Single;
        ColorSelector color;           // Single
        std::vector<ColorKey> colors;  // Multiple

        ColorSegments GetColorSegments() const;
    };

    engine::Ref<PipeData> pipeData;
    Textures textures;
    Colors colors;
    bool leftCover = false;
    bool centerCover = false;
    bool rightCover = false;
    bool separatorRing = false;  // the colour layer shows one row
    bool smoothShading = false;  // shading runs on from the slice below
    bool initialized = false;
    // Raised after SetColorTexture changed the texture.
    Variables::Event_Local onSetColorTexture;

    std::int32_t Priority() const override { return 0; }
    void Initialize() override;
    // A pipe of fewer than two points, or a texture layer that lays no piece for some slice, gives an
    // empty mesh; no tint colours white.
    void GenerateMesh() override;

    // Repaints the part: the same texture again changes nothing and raises nothing.
    void SetColorTexture(std::shared_ptr<const ColorTexture> texture);
    // Reshades the part: the same texture again changes nothing.
    void SetShapeTexture(std::shared_ptr<const ShapeTexture> texture);

    // The cover rule on an image rectangle, in the order left, centre, right.
    Line2 CoverRect(Line2 rect) const;
    // The light the textures and shading turn to: from the upper left, leaning with the depth multiplier;
    // in flight it turns with the rocket.
    engine::Vector2 LightDirection() const;
    // The shading slope of the slice from a up to b.
    float ShadingSlope(const PipePoint& a, const PipePoint& b) const;

    // Writes the quads of the aligned slices into the buffers: one piece per slice in every layer.
    void BuildQuads(const std::vector<PipePoint>& points,
                    const std::array<std::vector<TextureSegment>, 3>& layers,
                    const std::vector<ColorSegment>& tints, MeshBuffers& out) const;
};

}  // namespace Tavo
