#pragma once
#include <memory>

namespace engine {
class MaterialPropertyBlock;
class Texture;
}  // namespace engine

namespace Tavo {

// The three images one sub-mesh of a part is drawn with.
struct PartTextureSet {
    // Property ids of "_ColorTexture", "_ShapeTexture" and "_ShadowTexture", looked up once.
    static int ColorTextureId();
    static int ShapeTextureId();
    static int ShadowTextureId();

    std::shared_ptr<engine::Texture> colorTexture;
    std::shared_ptr<engine::Texture> shapeTexture;
    std::shared_ptr<engine::Texture> shadowTexture;

    bool operator==(const PartTextureSet& other) const = default;

    // Writes the three images into the block.
    void SetTo(engine::MaterialPropertyBlock& block) const;
};

}  // namespace Tavo
