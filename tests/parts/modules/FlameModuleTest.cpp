/*
 * Checks the mesh that FlameModule builds for an engine's exhaust, down to single vertices,
 * colours and texture coordinates. Most tests take a started flame from MakeFlame, change its
 * fields and call RebuildMesh with a chosen texture offset, then compare points() and the mesh
 * with values worked out by hand. Points run from the tip at index 0 to the nozzle, and the mesh
 * lays four strips of separate quads along them, with corners A and B at the nozzle side and C and
 * D at the tip side. The others let the driver run frames, to cover the rebuild in each frame, the
 * warning about too few points and the template form fed by a throttle variable.
 */
#include "src/app/GeneratedAssets.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/geometry/QuadMapping.h"
#include "src/parts/modules/FlameModule.h"
#include "src/parts/modules/FlameThrottleFeed.h"
#include "src/parts/rendering/FlameMaterial.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/parts/modules/TestFlames.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Builds flames with known, straight-sided curves, so that widths and lengths can be worked out by
// hand.
class FlameModuleTest : public ::testing::Test {
protected:
    // Registration comes before any flame is made and before the templates below are loaded, since
    // their text names components and fields.
    FlameModuleTest() {
        PartFields::Register();
        engine::RenderFields::Register();
        GeneratedAssets::AddResourceRoot();
    }

    // A flame on an object of its own, started; its shape is 2 long, half-width 1 at the nozzle narrowing
    // to 0.5 at the tip at sea level, and 3 long, twice as wide, in vacuum.
    FlameModule* MakeFlame(int count, const std::string& name = "Flame") {
        FlameModule* flame = testing::MakeEngineFlame(count, {}, name);
        flame->startWidth = 0.1f;
        // Each tangent equals the slope between the two keys, (0.5 - 1) / 2 = -0.25, so the curve
        // is a straight line: at 1 it gives 0.75. The vacuum curve is made the same way, with (0.5
        // - 2) / 3 = -0.5.
        flame->ground = engine::FloatCurve({{0, 1, -0.25f, -0.25f}, {2, 0.5f, -0.25f, -0.25f}});
        flame->vac = engine::FloatCurve({{0, 2, -0.5f, -0.5f}, {3, 0.5f, -0.5f, -0.5f}});
        flame->edgeFixed = 0.2f;
        flame->edgePercent = 0.5f;
        // The fields are set before this frame, which starts the flame and builds its first mesh
        // from them.
        driver.Step();
        return flame;
    }
    // Dereferences the filter's mesh, so the flame must have drawn at least once. The test of too
    // few points looks at the pointer itself first.
    static const engine::Mesh& MeshOf(const FlameModule& flame) {
        return *flame.GetComponent<engine::MeshFilter>()->mesh();
    }

    engine::HeadlessDriver driver;
};

TEST_F(FlameModuleTest, ProfileRunsFromTheTipToTheNozzleAlongTheScaledCurve) {
    FlameModule* flame = MakeFlame(3);
    // Throttle and the scale's z are both 0.5 but act differently. The throttle shortens the
    // stretch of curve that is used, and z multiplies width and length, as the test at throttle
    // zero helps to tell apart. For the tip, t = 1 and C = 0.75, giving x = 0.1 + 0.75 = 0.85 and
    // y = -1.5.
    flame->throttle = 0.5f;
    flame->scaleGround = {2, 3, 0.5f};
    flame->RebuildMesh(0);
    // t = (2 - 2 i / 2) x 0.5: 1, 0.5, 0; x = 0.1 + 0.5 x 2 x C(t); y = -0.5 x 3 x t.
    const std::array<float, 3> times = {1.0f, 0.5f, 0.0f};
    // An assertion that stops the test, because the loop indexes three points.
    ASSERT_EQ(flame->points().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(flame->points()[i].x, 0.1f + 0.5f * 2 * flame->ground.Evaluate(times[i])) << i;
        EXPECT_FLOAT_EQ(flame->points()[i].y, -0.5f * 3 * times[i]) << i;
    }
}

TEST_F(FlameModuleTest, ThrottleZeroGathersEveryPointAtTheNozzle) {
    FlameModule* flame = MakeFlame(6);
    flame->throttle = 0;
    flame->RebuildMesh(0.5f);
    for (const Vector2 p : flame->points()) {
        EXPECT_EQ(p.y, 0.0f);
        // Throttle takes away the length but not the width: each point sits at 0.1 + 1 = 1.1.
        EXPECT_FLOAT_EQ(p.x, 0.1f + flame->ground.Evaluate(0));
    }
    for (const Vector3& v : MeshOf(*flame).vertices()) EXPECT_EQ(v.y, 0.0f) << "no length";
    // Quads without height have no proper diagonals to take projective weights from, and the
    // weights must still come out finite.
    for (const Vector3& uv : MeshOf(*flame).uvs(0)) EXPECT_TRUE(std::isfinite(uv.z));
}

// The inner strips of a flame narrowing to a point end in triangles: their texture coordinates stay finite.
TEST_F(FlameModuleTest, APointedTipKeepsFiniteTextureCoordinates) {
    FlameModule* flame = MakeFlame(4);
    // The start width is added to each point, so it has to be 0 for the tip to reach exactly 0.
    flame->startWidth = 0;
    flame->ground = engine::FloatCurve({{0, 1}, {2, 0}});
    flame->RebuildMesh(0);
    ASSERT_EQ(flame->points()[0].x, 0.0f);
    const engine::Mesh& mesh = MeshOf(*flame);
    for (std::size_t i = 0; i < mesh.uvs(0).size(); ++i) {
        const Vector3 uv = mesh.uvs(0)[i];
        // The z part is the weight the other two are divided by, so zero is as bad as infinity.
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y) && std::isfinite(uv.z) && uv.z != 0) << i;
    }
    // Strip 1, segment 0: C and D meet at the tip.
    const std::size_t at = (1 * 3 + 0) * 4;
    EXPECT_EQ(mesh.vertices()[at + 2], mesh.vertices()[at + 3]);
    // With two corners in one place the quad is a triangle, and its corner A is expected to carry
    // the plain weight 1.
    EXPECT_EQ(mesh.uvs(0)[at].z, 1.0f);
}

TEST_F(FlameModuleTest, VacuumOutsideZeroToOneIsClamped) {
    FlameModule* flame = MakeFlame(4);
    // The deduced return type drops any reference, so each call returns a copy that later rebuilds
    // leave alone.
    const auto pointsAt = [&](float vacuum) {
        flame->vacuum = vacuum;
        flame->RebuildMesh(0);
        return flame->points();
    };
    const auto seaLevel = pointsAt(0);
    const auto space = pointsAt(1);
    const auto half = pointsAt(0.5f);
    EXPECT_EQ(pointsAt(-1), seaLevel);
    EXPECT_EQ(pointsAt(2), space);
    // Guards the two checks above, which would say little if vacuum made no difference at all.
    EXPECT_NE(seaLevel, space);
    // The tip lies at -2 at sea level and at -3 in vacuum, so halfway it is at -2.5.
    EXPECT_FLOAT_EQ(half[0].y, (seaLevel[0].y + space[0].y) / 2) << "blended point by point";
    EXPECT_FLOAT_EQ(space[0].y, -3.0f) << "the vacuum curve's length";
}

// Strip j spans edge j to edge j+1 at both ends of each segment: the outer ones are as wide as the
// fixed and proportional extras.
TEST_F(FlameModuleTest, OuterStripsAreAsWideAsTheirExtras) {
    struct Case {
        float edgeFixed, edgePercent;
    };
    // Without extras the outer strips collapse to no width. With 0.2 and 0.5 the nozzle point, 1.1
    // wide, gets 0.2 + 0.5 x 1.1 = 0.75, and the tip, 0.6 wide, gets 0.5.
    for (const Case c : {Case{0, 0}, Case{0.2f, 0.5f}}) {
        FlameModule* flame = MakeFlame(3);
        flame->edgeFixed = c.edgeFixed;
        flame->edgePercent = c.edgePercent;
        flame->RebuildMesh(0);
        const auto& vertices = MeshOf(*flame).vertices();
        const std::size_t quads = 2;  // per strip
        // The first and the last of the four strips, one on each side of the flame.
        for (std::size_t strip : {std::size_t{0}, std::size_t{3}}) {
            for (std::size_t q = 0; q < quads; ++q) {
                const std::size_t at = (strip * quads + q) * 4;
                // Points are numbered from the tip, so the nozzle end of segment q is point q + 1.
                const float nearHalf = flame->points()[q + 1].x;
                const float farHalf = flame->points()[q].x;
                EXPECT_FLOAT_EQ(std::abs(vertices[at + 1].x - vertices[at].x),
                                c.edgeFixed + c.edgePercent * nearHalf)
                    << c.edgeFixed << " strip " << strip;
                EXPECT_FLOAT_EQ(std::abs(vertices[at + 2].x - vertices[at + 3].x),
                                c.edgeFixed + c.edgePercent * farHalf);
            }
        }
    }
}

TEST_F(FlameModuleTest, AlphaFadesAlongTheFlameAndAcrossItsStrips) {
    FlameModule* flame = MakeFlame(5);
    flame->RebuildMesh(0);
    const auto& colors = MeshOf(*flame).colors();
    const auto& vertices = MeshOf(*flame).vertices();
    // Strip 1, segment 1: A and B at point 2 (the middle), B on the centre column.
    const std::size_t quad = (1 * 4 + 1) * 4;
    EXPECT_FLOAT_EQ(vertices[quad + 1].x, 0.0f) << "B lies on the centre line";
    EXPECT_FLOAT_EQ(colors[quad + 1].a, 0.125f) << "(2/4)^3 on a fully opaque column";
    // A lies one column further out, where the opacity is 0.7: 0.7 x 0.125 = 0.0875.
    EXPECT_FLOAT_EQ(colors[quad].a, 0.7f * 0.125f);
    EXPECT_EQ(colors[quad + 1].r, 1.0f);

    // Opacity of the five edges that bound the four strips: clear on the outside, full on the
    // centre line.
    const std::array<float, 5> columns = {0, 0.7f, 1, 0.7f, 0};
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t at = (j * 4 + k) * 4;
            // The row factor grows with the cube of the point's index: 0 at the tip, 1 at the
            // nozzle. For k = 0 the far row is therefore fully clear.
            const float rowNear = std::pow(static_cast<float>(k + 1) / 4, 3.0f);
            const float rowFar = std::pow(static_cast<float>(k) / 4, 3.0f);
            // Corners go around the quad: A and D on edge j, B and C on edge j + 1, with A and B
            // on the near row.
            EXPECT_FLOAT_EQ(colors[at].a, columns[j] * rowNear);
            EXPECT_FLOAT_EQ(colors[at + 1].a, columns[j + 1] * rowNear);
            EXPECT_FLOAT_EQ(colors[at + 2].a, columns[j + 1] * rowFar);
            EXPECT_FLOAT_EQ(colors[at + 3].a, columns[j] * rowFar);
        }
}

// 16 (n - 1) vertices in quads, each quad's texture coordinates carrying its own projective weights.
TEST_F(FlameModuleTest, MeshHasFourStripsOfQuadsWithProjectiveTextureCoordinates) {
    // Two points are the fewest that form a segment, so n = 2 is the smallest flame that draws.
    for (const int n : {2, 3, 8}) {
        FlameModule* flame = MakeFlame(n);
        flame->textureAmount = 2;
        flame->RebuildMesh(0.25f);
        const engine::Mesh& mesh = MeshOf(*flame);
        // Four strips of n - 1 quads with four corners each: 16 vertices for n = 2 and 112 for n =
        // 8.
        const std::size_t count = 16 * static_cast<std::size_t>(n - 1);
        ASSERT_EQ(mesh.vertices().size(), count) << n;
        ASSERT_EQ(mesh.uvs(0).size(), count);
        ASSERT_EQ(mesh.colors().size(), count);
        ASSERT_EQ(mesh.subMesh(0).topology, engine::MeshTopology::Quads);
        ASSERT_EQ(mesh.subMesh(0).indices.size(), count);
        // Indices simply count up because quads share no vertices. Neighbours may need different
        // weights at the same corner, so each keeps its own copy.
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(mesh.subMesh(0).indices[i], i);
        const float last = static_cast<float>(n - 1);
        for (std::size_t j = 0; j < 4; ++j)
            for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(n); ++k) {
                const std::size_t at = (j * static_cast<std::size_t>(n - 1) + k) * 4;
                const auto corner = [&](std::size_t c) {
                    return Vector2(mesh.vertices()[at + c].x, mesh.vertices()[at + c].y);
                };
                EXPECT_EQ(mesh.vertices()[at].y, flame->points()[k + 1].y) << "A at the nozzle side";
                EXPECT_EQ(mesh.vertices()[at + 3].y, flame->points()[k].y) << "D at the tip side";
                // Computed from the corners found in the mesh itself, so this part tests the
                // texture coordinates and not the positions again.
                const std::array<float, 4> w =
                    QuadMapping::GetProjectiveWeights(corner(0), corner(1), corner(2), corner(3));
                // The offset 0.25 plus two texture repeats spread over four strips: strip 1 runs
                // from 0.75 to 1.25.
                const float u0 = 0.25f + 2.0f * static_cast<float>(j) / 4;
                const float u1 = 0.25f + 2.0f * static_cast<float>(j + 1) / 4;
                // Both coordinates are multiplied by the weight, which is stored as z, so dividing
                // by z brings back the plain u and v. The v value is 0 at the tip and 1 at the
                // nozzle.
                const std::array<Vector3, 4> expected = {
                    Vector3(u0 * w[0], static_cast<float>(k + 1) / last * w[0], w[0]),
                    Vector3(u1 * w[1], static_cast<float>(k + 1) / last * w[1], w[1]),
                    Vector3(u1 * w[2], static_cast<float>(k) / last * w[2], w[2]),
                    Vector3(u0 * w[3], static_cast<float>(k) / last * w[3], w[3])};
                for (std::size_t c = 0; c < 4; ++c) {
                    EXPECT_FLOAT_EQ(mesh.uvs(0)[at + c].x, expected[c].x) << n << " " << j << " " << k;
                    EXPECT_FLOAT_EQ(mesh.uvs(0)[at + c].y, expected[c].y);
                    EXPECT_FLOAT_EQ(mesh.uvs(0)[at + c].z, expected[c].z);
                }
            }
        // The flame is 2 long, so bounds kept from an empty mesh would not reach this far down.
        EXPECT_LT(mesh.bounds().min().y, -1.9f) << "bounds follow the new vertices";
    }
}

TEST_F(FlameModuleTest, TooFewPointsDrawNothingAndSayItOnce) {
    // Created before the flame, so it is counting when the first warning is due.
    testing::LogCounter log;
    FlameModule* flame = MakeFlame(1, "Short Flame");
    // These frames, on top of the one inside MakeFlame, must not repeat the warning.
    driver.StepFrames(3);
    EXPECT_EQ(log.lines(), 1);
    EXPECT_NE(log.last().find("Short Flame"), std::string::npos) << log.last();
    const auto* filter = flame->GetComponent<engine::MeshFilter>();
    EXPECT_TRUE(!filter->mesh() || filter->mesh()->vertexCount() == 0);

    // A flame that drew before and loses its points draws nothing from then on.
    FlameModule* shrunk = MakeFlame(4);
    // Makes sure there is a drawn mesh to lose before the count is taken away.
    ASSERT_GT(MeshOf(*shrunk).vertexCount(), 0);
    shrunk->count = 0;
    driver.Step();
    EXPECT_EQ(MeshOf(*shrunk).vertexCount(), 0);
    EXPECT_TRUE(MeshOf(*shrunk).subMesh(0).indices.empty());
    // Once means once per flame: the second flame adds its own line to the first one's.
    EXPECT_EQ(log.lines(), 2);

    // A template's copy says it as it is made, before any frame: loading parts is enough to catch it.
    SceneObject* original = engine::TemplateLoader::LoadText(
        R"({"components": [{"type": "MeshFilter"}, {"type": "FlameModule", "fields": {"count": 1}}]})",
        "Flame.template.json", "Bad Flame");
    EXPECT_EQ(log.lines(), 2) << "templates themselves never run";
    // No driver step follows, so the third line can come only from making the copy.
    engine::CloneObject(*original);
    EXPECT_EQ(log.lines(), 3);
    EXPECT_NE(log.last().find("Bad Flame"), std::string::npos);
}

TEST_F(FlameModuleTest, RebuildsEveryFrameWithANewTextureOffset) {
    FlameModule* flame = MakeFlame(3);
    // Vertex 3 is corner D of the first quad, on edge 0, where u is the texture offset itself.
    // Dividing by z removes the projective weight.
    const float first = MeshOf(*flame).uvs(0)[3].x / MeshOf(*flame).uvs(0)[3].z;
    flame->throttle = 0.5f;
    driver.Step();
    // The mesh has to match the points of the same frame, not those from before the throttle
    // changed.
    EXPECT_FLOAT_EQ(MeshOf(*flame).vertices()[3].y, flame->points()[0].y);
    EXPECT_FLOAT_EQ(flame->points()[0].y, -1.0f) << "half the sea-level length";
    const float second = MeshOf(*flame).uvs(0)[3].x / MeshOf(*flame).uvs(0)[3].z;
    EXPECT_NE(first, second);
    // The offset stays within one repeat of the texture, from 0 up to but not including 1.
    EXPECT_GE(second, 0.0f);
    EXPECT_LT(second, 1.0f);
}

// The template form an engine part uses: the feed copies the part's throttle variable into the flame
// each frame, and the flame takes the additive flame material.
TEST_F(FlameModuleTest, TemplateFlameFollowsItsPartsThrottleAndGlowsAdditively) {
    SceneObject* original = engine::TemplateLoader::LoadText(R"({
        "components": [
            {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [
                {"name": "throttle_Out", "data": 0}]}}}],
        "children": [{"name": "Flame", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "FlameModule", "fields": {"startWidth": 0.2, "ground": [[0, 1], [4, 0.5]],
                "vac": [[0, 2], [6, 1]], "edgeFixed": 0.1, "edgePercent": 0.2, "count": 6}},
            {"type": "FlameThrottleFeed", "fields": {"throttle": {"variableName": "throttle_Out"}}}]}]
    })",
                                                             "Engine.template.json", "Engine");
    ASSERT_NE(original, nullptr);
    // The loaded original is a template and does not run, so all that follows works on the copy.
    SceneObject* engineObject = engine::CloneObject(*original);
    auto* variables = engineObject->GetComponent<Variables::VariablesModule>();
    auto* flame = engineObject->Find("Flame")->GetComponent<FlameModule>();
    ASSERT_NE(flame, nullptr);
    driver.Step();
    EXPECT_EQ(flame->throttle, 0.0f);
    // The front point is the tip. At throttle zero it sits at the nozzle, as the variable starts
    // at 0.
    EXPECT_EQ(flame->points().front().y, 0.0f);

    variables->doubleVariables.GetVariable("throttle_Out")->SetValue(0.75);
    // A single frame must both copy the variable and rebuild the mesh with it, so the feed has to
    // act before the flame does.
    driver.Step();
    EXPECT_EQ(flame->throttle, 0.75f);
    // The ground curve ends at 4, and 4 x 0.75 = 3.
    EXPECT_FLOAT_EQ(flame->points().front().y, -3.0f) << "three quarters of the sea-level length";

    const auto* renderer = flame->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    // Compared by pointer: the flame uses the one shared material, not a copy of its own.
    EXPECT_EQ(renderer->sharedMaterial(), FlameMaterial::Shared());
    const engine::Shader& shader = *renderer->sharedMaterial()->shader();
    EXPECT_EQ(shader.name(), FlameMaterial::kShaderName);
    EXPECT_EQ(shader.blend(), engine::BlendMode::Additive);
    // The pixels are computed as by the unlit shader, and the glow comes from the additive
    // blending checked above.
    EXPECT_EQ(shader.fragmentSource(), engine::Shader::Find("Engine/Unlit")->fragmentSource());
    const auto texture = renderer->sharedMaterial()->mainTexture();
    ASSERT_NE(texture, nullptr) << "the painted strip";
    // The texture offset pushes u past 1, so the strip has to repeat instead of stopping at its
    // edge.
    EXPECT_EQ(texture->wrap(), engine::TextureWrap::Repeat);
    EXPECT_GT(texture->width(), 1);
}

}  // namespace
}  // namespace Tavo
