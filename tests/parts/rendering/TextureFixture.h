#pragma once
#include "src/foundation/util/PipeShape.h"
#include "src/parts/rendering/PartTexture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo::testing {

// Pictures of chosen sizes, straight pipes and a part transform for laying textures.
class TextureFixture : public ::testing::Test {
protected:
    static std::shared_ptr<const engine::Sprite> Picture(int width, int height) {
        return engine::Sprite::Create(engine::Texture::Create(width, height));
    }

    // A texture of one picture, `height` / `width` pixels tall for each pixel wide.
    static PartTexture OneImage(int width, int height) {
        PartTexture texture;
        texture.textures.push_back({Picture(width, height), 1.0f});
        return texture;
    }

    // A straight pipe of one width from height 0 to `height`.
    static PipeShape Cylinder(float width, float height) {
        PipeShape pipe;
        pipe.AddPoint({0.0f, 0.0f}, {width, 0.0f});
        pipe.AddPoint({0.0f, height}, {width, 0.0f});
        return pipe;
    }

    std::vector<TextureSegment> Lay(const PartTexture& texture, const PipeShape& pipe, Line range) {
        return texture.GetSegments(pipe, range, 1.0f, *part, kLight);
    }

    static constexpr engine::Vector2 kLight{-1.0f, 1.0f};

    engine::HeadlessDriver driver;
    engine::Transform* part = engine::SceneObject::Create("Part")->transform();
};

// Pieces compared by their heights and rows.
inline void ExpectPieces(const std::vector<TextureSegment>& pieces, const std::vector<Line>& heights,
                         const std::vector<Line>& rows) {
    ASSERT_EQ(pieces.size(), heights.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pieces[i].heightRange.start, heights[i].start, 1e-5f);
        EXPECT_NEAR(pieces[i].heightRange.end, heights[i].end, 1e-5f);
        EXPECT_NEAR(pieces[i].uvRange.start, rows[i].start, 1e-5f);
        EXPECT_NEAR(pieces[i].uvRange.end, rows[i].end, 1e-5f);
    }
}

}  // namespace Tavo::testing
