/*
 * Checks how heat marks on a part are stored, chosen and drawn. Plain tests pass a burn through
 * its saved text and feed tables of cases to the functions for opacity, intensity, burning again
 * and surface height. The scene tests hang a part under a holder, give the mark a flow and
 * outlines with SetBurn, then let ApplyEverything write mesh coordinates, a profile texture and
 * property blocks. Where both are called SetBurn comes first, as it stores the burn that is
 * written out. The last test rebuilds the mesh and expects the coordinates back after one frame.
 */
#include "src/parts/rendering/BurnMark.h"

#include "src/parts/Part.h"
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/parts/rendering/MeshBuffers.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Save = BurnMark::BurnSave;

TEST(BurnMarkTest, SurfacesAreWrittenInHundredthsHalvesToEven) {
    struct Case {
        std::vector<Line2> surfaces;
        std::string text;
    };
    // Each coordinate is multiplied by 100 and rounded: 0.125 gives 12.5, which goes down to the
    // even 12, and 0.375 gives 37.5, which goes up to 38. Both are exact in binary, so these are
    // real ties. A comma follows the last number too.
    const std::vector<Case> cases = {
        {{}, ""},
        {{Line2({0.125f, -2}, {0.375f, 3})}, "12,-200,38,300,"},
        {{Line2({0, 0}, {1, 0}), Line2({1, 0}, {1, -0.5f})}, "0,0,100,0,100,0,100,-50,"},
    };
    for (const Case& c : cases) EXPECT_EQ(Save::SurfacesToText(c.surfaces), c.text);
}

TEST(BurnMarkTest, ABurnReadFromASaveIsWrittenBackUnchanged) {
    Save saved;
    saved.angle = 37.5f;
    saved.intensity = 0.8f;
    saved.x = -1.25f;
    // Eight numbers make two segments, (0.12, -2) to (0.38, 3) and (-0.07, 0.05) to (0.01, 0.01).
    // Values such as 0.07 have no exact float, so writing has to round to the nearest hundredth to
    // get the same text back.
    saved.top = "12,-200,38,300,-7,5,1,1,";
    saved.bottom = "";
    const BurnMark::Burn burn = saved.ToBurn();
    ASSERT_EQ(burn.topSurfaces.size(), 2u);
    EXPECT_FLOAT_EQ(burn.topSurfaces[0].end.x, 0.38f);
    EXPECT_TRUE(burn.bottomSurfaces.empty());

    const Save again(burn);
    // These three are compared exactly because they should come through untouched, unlike the
    // surfaces, which pass through text.
    EXPECT_EQ(again.angle, saved.angle);
    EXPECT_EQ(again.intensity, saved.intensity);
    EXPECT_EQ(again.x, saved.x);
    EXPECT_EQ(again.top, saved.top);
    EXPECT_EQ(again.bottom, saved.bottom);
}

TEST(BurnMarkTest, IncompleteAndBadSurfaceTextsAreHandled) {
    // Numbers past the last full segment, or without their comma, make no segment.
    EXPECT_EQ(Save::SurfacesFromText("1,2,3,4,5,6,").size(), 1u);
    EXPECT_EQ(Save::SurfacesFromText("1,2,3,4").size(), 0u);
    // Text that is not a number throws instead of being skipped, as skipping it would shift the
    // later numbers into the wrong coordinates.
    EXPECT_THROW(Save::SurfacesFromText("1,x,3,4,"), std::invalid_argument);
}

}  // namespace
}  // namespace Tavo

namespace Tavo {
namespace {

TEST(BurnMarkManagerTest, OpacityAndIntensityFollowTheTemperature) {
    struct Case {
        float temperature, opacity, intensity;
    };
    // The intensities follow 1.5 * (t - 400) / (t + 200): 700 gives 1.5 * 300 / 900 = 0.5, and
    // even 9000 stays below 1.5. The opacities lie on a line from 1 at 800 down to 0 at 2500 and
    // are held at its ends, so 1650 is halfway.
    const Case cases[] = {
        {1650, 0.5f, 1.5f * 1250 / 1850},
        {700, 1, 0.5f},
        {440, 1, 0.09375f},
        {800, 1, 0.6f},
        {2500, 0, 1.5f * 2100 / 2700},
        {9000, 0, 1.5f * 8600 / 9200},
        // 20 steps: 1642.5 is 0.504 of the way, 9.9 steps up, and halves go to even.
        {1642.5f, 0.5f, 1.5f * 1242.5f / 1842.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        EXPECT_FLOAT_EQ(BurnMarkManager::TargetOpacity(c.temperature), c.opacity);
        EXPECT_FLOAT_EQ(BurnMarkManager::Intensity(c.temperature), c.intensity);
    }
    EXPECT_LE(BurnMarkManager::Intensity(440), 0.1f) << "too little for a burn";
}

TEST(BurnMarkManagerTest, APartBurnsAgainOnStrongerHeatOrATurnedFlow) {
    struct Case {
        float burn, intensity, turn;
        bool again;
        float applied;
    };
    // On a burn of 0.6 a flow of 0.62 is too small a rise to count, while 0.66 is enough. A weaker
    // flow can still burn again once it has turned: 25 degrees at 0.5 does, 15 degrees at 0.5 or
    // 25 degrees at 0.4 does not. Turns wrap round the circle, so 350 counts as 10 and 335 as 25.
    // The applied value is the larger of the two intensities, so a turned, weaker flow keeps 0.6.
    const Case cases[] = {
        {0.6f, 0.62f, 0, false, 0},  {0.6f, 0.7f, 0, true, 0.7f},   {0.6f, 0.5f, 25, true, 0.6f},
        {0.6f, 0.5f, 15, false, 0},  {0.6f, 0.4f, 25, false, 0},    {0.6f, 0.5f, -25, true, 0.6f},
        {0.6f, 0.5f, 350, false, 0}, {0.6f, 0.5f, 335, true, 0.6f}, {0.6f, 0.66f, 0, true, 0.66f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.burn << " " << c.intensity << " " << c.turn);
        float applied = 0;
        EXPECT_EQ(BurnMarkManager::Reburns(c.burn, c.intensity, c.turn, applied), c.again);
        // The applied value is compared only when the part burns again; the 0 in the other rows is
        // a filler.
        if (c.again) {
            EXPECT_FLOAT_EQ(applied, c.applied);
        }
    }
}

TEST(BurnMarkTest, SurfaceHeightTakesTheSpanningSegmentElseTheNearestClamped) {
    // The second segment is a vertical step, and nothing spans x between 2 and 4. There the
    // segment whose middle is nearest is taken and x is clamped to it: from 3.7 the middles at 2
    // and 5 are 1.7 and 1.3 away, so the flat segment is read at its start, x 4.
    const std::vector<Line2> lines = {Line2({0, 1}, {2, 3}), Line2({2, 3}, {2, 5}), Line2({4, 0}, {6, 0})};
    EXPECT_FLOAT_EQ(BurnMark::SurfaceHeight(lines, 1), 2);
    EXPECT_FLOAT_EQ(BurnMark::SurfaceHeight(lines, 2), 3) << "the first spanning segment";
    EXPECT_FLOAT_EQ(BurnMark::SurfaceHeight({Line2({2, 3}, {2, 5})}, 2), 5) << "a vertical step: its top";
    EXPECT_FLOAT_EQ(BurnMark::SurfaceHeight(lines, 3.7f), 0) << "nearest middle is (5, 0)";
    EXPECT_FLOAT_EQ(BurnMark::SurfaceHeight(lines, 2.9f), 5) << "nearest is the step: its top";
    EXPECT_FLOAT_EQ(BurnMark::SurfaceHeight(lines, -3), 1) << "clamped to the start";
    // Without segments the result is the lowest float, which loses any comparison for the higher
    // surface.
    EXPECT_EQ(BurnMark::SurfaceHeight({}, 1), std::numeric_limits<float>::lowest());
}

// A part object with one mesh of its own, 2 wide and 4 high from (-1, 0), drawn with two material slots.
class BurnMarkScene : public ::testing::Test {
protected:
    // Part and holder both start at the origin unturned, so a test that leaves them there can read
    // part coordinates as world coordinates.
    BurnMarkScene() {
        part = engine::SceneObject::Create("Tank")->AddComponent<Part>();
        auto* body = engine::SceneObject::Create("Body", part->transform());
        mesh = engine::Mesh::Create();
        mesh->SetVertices({{-1, 0, 0}, {-1, 4, 0}, {1, 4, 0}, {1, 0, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        body->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        renderer = body->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({engine::Material::Create(), engine::Material::Create()});
        // Slot 1 gets a value that is not part of the burn, so a test can tell whether writing the
        // burn adds to a slot's block or replaces it.
        engine::MaterialPropertyBlock other;
        other.SetFloat("_BaseDepth", 0.25f);
        renderer->SetPropertyBlock(other, 1);
        holder = engine::SceneObject::Create("Parts")->transform();
        part->transform()->SetParent(holder, false);
        mark = part->sceneObject()->AddComponent<BurnMark>();
    }

    // Gives -1 for a slot without a block. No check here expects that value, so a missing block
    // fails instead of passing as 0.
    float Block(const char* name, int slot) const {
        const engine::MaterialPropertyBlock* block = renderer->PropertyBlockFor(slot);
        return block ? block->GetFloat(name) : -1.0f;
    }

    engine::HeadlessDriver driver;
    Part* part = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    engine::MeshRenderer* renderer = nullptr;
    engine::Transform* holder = nullptr;
    BurnMark* mark = nullptr;
};

TEST_F(BurnMarkScene, AFlowFromAboveBurnsTheTopAcrossThePartsWidth) {
    // World: flow straight up, front at y 4, back at y 0 (the back outline comes right to left).
    mark->SetBurn({0, 1}, *holder, 0.8f, {Line2({-5, 4}, {-4, 4}), Line2({-1, 4}, {1, 4})},
                  {Line2({1, 0}, {-1, 0})}, 0.5f);
    ASSERT_TRUE(mark->burn);
    // The angle is that of the flow vector counted from +x, so (0, 1) gives 90. It is stored in
    // degrees, while GetAngleRadWorld returns radians.
    EXPECT_FLOAT_EQ(mark->burn->angle, 90);
    EXPECT_FLOAT_EQ(mark->burn->x, 0);
    ASSERT_EQ(mark->burn->topSurfaces.size(), 1u) << "a segment far left of the part is clipped";
    EXPECT_EQ(mark->burn->bottomSurfaces.front().start, engine::Vector2(-1, 0)) << "reversed";
    EXPECT_NEAR(mark->GetAngleRadWorld(), std::numbers::pi / 2, 1e-6);

    mark->ApplyEverything();
    const auto& uvs = mesh->uvs(BurnMark::kChannel);
    ASSERT_EQ(uvs.size(), 4u);
    const auto near = [](engine::Vector3 a, engine::Vector3 b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    };
    // The vertices at (-1, 0) and (1, 4) show the layout: x is the position across the flow
    // divided by 7, y the position along it, and z runs from 0 at the part's left edge to 1 at its
    // right edge.
    EXPECT_TRUE(near(uvs[0], {-1 / 7.0f, 0, 0}));
    EXPECT_TRUE(near(uvs[2], {1 / 7.0f, 4, 1}));
    ASSERT_TRUE(mark->profileTexture);
    EXPECT_EQ(mark->profileTexture->width(), 12);
    EXPECT_EQ(mark->profileTexture->height(), 1);
    const engine::Color32 pixel = mark->profileTexture->GetPixel(5, 0);
    EXPECT_EQ(pixel, engine::Color32::FromColor({0.7f, 0.4f, 0, 0}));
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(renderer->PropertyBlockFor(slot)->GetTexture("_Offset"), mark->profileTexture);
        // Opacity 0.5 times intensity 0.8 times 1.2 gives 0.48, and both material slots must carry
        // it.
        EXPECT_FLOAT_EQ(Block("_Opacity", slot), 0.5f * 0.8f * 1.2f);
    }
    EXPECT_FLOAT_EQ(Block("_BaseDepth", 1), 0.25f) << "other values are kept";

    // Now 1 * 0.8 * 1.2 = 0.96: the intensity stored with the burn still counts when the opacity
    // alone is set.
    mark->SetOpacity(1, false);
    EXPECT_FLOAT_EQ(Block("_Opacity", 0), 0.8f * 1.2f);
    EXPECT_FLOAT_EQ(Block("_Opacity", 1), 0.8f * 1.2f);
    EXPECT_FLOAT_EQ(Block("_BaseDepth", 1), 0.25f);
}

TEST_F(BurnMarkScene, TheBurnIsKeptInThePartsFrameAndLinedUpInTheRocket) {
    // The part sits at x 3 in a rocket turned by 90 degrees; the flow comes along the rocket's axis.
    holder->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    // The two turns cancel out, so the part's axes match the world's, while the holder's turn puts
    // its position at (0, 3) in the world.
    part->transform()->SetLocalPosition({3, 0, 0});
    part->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -90));
    const engine::Vector2 flow{-1, 0};  // the holder's +y
    mark->SetBurn(flow, *holder, 1, {}, {}, 1);
    ASSERT_TRUE(mark->burn);
    // The part is turned back to the world's axes: the flow runs along its -x.
    EXPECT_NEAR(std::cos(mark->burn->angle * std::numbers::pi_v<float> / 180), -1, 1e-5);
    // x is measured across the flow in the holder's frame, where the part sits at 3; its world x
    // is 0.
    EXPECT_NEAR(mark->burn->x, 3, 1e-5);
    // The cosine is compared because the same direction can come out as 180 or as -180 degrees.
    EXPECT_NEAR(std::cos(mark->GetAngleRadWorld()), -1, 1e-6);
}

TEST_F(BurnMarkScene, APartOnePointWideGetsAOnePixelProfileAndNoneWithoutVertices) {
    // All four vertices share x 0, so the width is zero. The profile shrinks to one pixel and z
    // has to be 0, where dividing by the width would give NaN.
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
    mark->SetBurn({0, 1}, *holder, 1, {Line2({-1, 3}, {1, 3})}, {}, 1);
    mark->ApplyEverything();
    ASSERT_TRUE(mark->profileTexture);
    EXPECT_EQ(mark->profileTexture->width(), 1);
    for (const engine::Vector3& uv : mesh->uvs(BurnMark::kChannel)) EXPECT_EQ(uv.z, 0);

    mesh->SetVertices({});
    // The texture from the first half has to be dropped, or the check below would find the old
    // one.
    mark->profileTexture.reset();
    mark->ApplyEverything();
    EXPECT_FALSE(mark->profileTexture) << "nothing to write";
}

// Rebuilds the same quad into the part's mesh, as a part's mesh modules do.
class RebuiltQuad : public BaseMesh {
public:
    // Each per-vertex list gets one entry for each of the four corners, so that they stay as long
    // as the vertex list.
    void GenerateMesh() override {
        MeshBuffers data;
        for (engine::Vector3 v : {engine::Vector3(-1, 0, 0), engine::Vector3(-1, 4, 0),
                                  engine::Vector3(1, 4, 0), engine::Vector3(1, 0, 0)}) {
            data.vertices.push_back(v);
            for (auto& channel : data.uvs) channel.emplace_back(0.0f, 0.0f, 1.0f);
            data.colors.push_back(engine::Color::White());
            data.shading.emplace_back(0.0f, 0.0f, 1.0f);
            data.cutWidth.emplace_back(1.0f, 1.0f, 1.0f);
        }
        ApplyMeshData(data, {0, 1, 2, 3}, 0, 1, engine::MeshTopology::Quads);
    }
};

TEST_F(BurnMarkScene, ARebuiltMeshGetsItsBurnCoordinatesBackAtTheFrameEnd) {
    // Removes the fixture's own mesh, leaving the quad as the part's mesh. The renderer member
    // points to a destroyed component from here on, so Block must not be used in this test.
    engine::DestroyImmediate(renderer->sceneObject());
    auto* quad = part->sceneObject()->AddComponent<RebuiltQuad>();
    quad->GenerateMesh();
    part->burnMark = mark;
    mark->Initialize();
    mark->SetBurn({0, 1}, *holder, 1, {Line2({-1, 4}, {1, 4})}, {}, 1);
    mark->ApplyEverything();
    // This reference is held across the rebuild, so it relies on RegenerateMesh filling the same
    // mesh object again.
    const engine::Mesh& rebuilt = *part->GetComponent<engine::MeshFilter>()->mesh();
    ASSERT_EQ(rebuilt.uvs(BurnMark::kChannel).size(), 4u);
    part->RegenerateMesh();
    EXPECT_TRUE(rebuilt.uvs(BurnMark::kChannel).empty()) << "a rebuild empties the channel";
    // The coordinates return during the frame, not within RegenerateMesh, so code that reads the
    // channel straight after a rebuild finds it empty.
    driver.Step();
    EXPECT_EQ(rebuilt.uvs(BurnMark::kChannel).size(), 4u);
}

}  // namespace
}  // namespace Tavo
