/*
 * Builds pipe meshes from fixed shapes and textures and reads the result back from the vertices,
 * texture coordinates, tints and indices. The fixture gives a part a pipe source and a mesh with
 * one colour and one shape texture; a test changes some of these, calls Generated() and checks the
 * slices, each a quad of four vertices of its own. Layer coordinates carry a weight in z, so x and
 * y are divided by it before they are compared. The last test leaves direct rebuilding and checks
 * that an initialised mesh follows its pipe's output.
 */
#include "src/parts/rendering/PipeMesh.h"

#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "src/parts/rendering/ShapeTexture.h"
#include "tests/parts/rendering/MeshFixture.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Color;
using engine::Vector2;

class PipeMeshTest : public testing::MeshFixture {
protected:
    PipeMeshTest() {
        pipe = part->sceneObject()->AddComponent<testing::FixedPipe>();
        // The default pipe is 2 wide and 4 high, so its corners lie at x = -1 and 1 and its
        // heights run from 0 to 4.
        pipe->shape = Cylinder(2, 4);
        mesh = part->sceneObject()->AddComponent<PipeMesh>();
        mesh->pipeData = pipe;
        mesh->textures.texture = {Color(OneImage(4, 4)), Shape()};
    }

    // Inside the fixture and its tests this name hides engine::Color, which is why the tints there
    // are written with their namespace.
    static std::shared_ptr<ColorTexture> Color(PartTexture layer) {
        auto asset = std::make_shared<ColorTexture>();
        asset->colorTex = std::move(layer);
        return asset;
    }
    static std::shared_ptr<ShapeTexture> Shape() {
        auto shadow = std::make_shared<ShadowTexture>();
        shadow->texture = OneImage(4, 4);
        auto asset = std::make_shared<ShapeTexture>();
        asset->shapeTex = OneImage(4, 4);
        asset->shadowTex = shadow;
        return asset;
    }
    // Each pair is a height and the full width there; the points lie on the centre line and the
    // width runs along x.
    static PipeShape Points(const std::vector<std::pair<float, float>>& heightsAndWidths) {
        PipeShape shape;
        for (auto [h, w] : heightsAndWidths) shape.AddPoint({0, h}, {w, 0});
        return shape;
    }

    // A rebuild can refill the same mesh object, as the last test relies on, so values from an
    // earlier call have to be read before calling this again.
    const engine::Mesh& Generated() {
        mesh->GenerateMesh();
        const engine::Mesh* m = MeshOf(*mesh);
        EXPECT_TRUE(m);
        return *m;
    }
    // The slices' height ranges, from the quads' corners.
    static std::vector<Line> Slices(const engine::Mesh& m) {
        std::vector<Line> out;
        // A slice's first two vertices are its lower and upper left corners, so their y values are
        // its range. The bound skips a quad that is not complete.
        for (int v = 0; v + 3 < m.vertexCount(); v += 4)
            out.push_back({m.vertices()[v].y, m.vertices()[v + 1].y});
        return out;
    }
    static float Shading(const engine::Mesh& m, int vertex) {
        const engine::Vector3 s = m.uvs(5)[static_cast<size_t>(vertex)];
        // Shading travels in the sixth coordinate set, multiplied by the weight in z, so the plain
        // value appears only after the division.
        return s.x / s.z;
    }

    testing::FixedPipe* pipe = nullptr;
    PipeMesh* mesh = nullptr;
};

TEST_F(PipeMeshTest, SlicesFallWhereThePipeTheTexturesOrTheTintsChange) {
    PartTexture bordered = OneImage(4, 4);
    for (BorderData* border : {&bordered.border_Bottom, &bordered.border_Top}) {
        border->uvSize = 0.25f;
        border->sizeMode = SizeMode::Fixed;
        border->size = 0.5f;
    }
    mesh->textures.texture.colorTexture = Color(bordered);
    mesh->colors.mode = PipeMesh::KeyMode::Multiple;
    const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    // A key's number is the height up to which its tint reaches: red covers 0 to 2 and blue 2 to
    // 4.
    mesh->colors.colors = {{{PipeMesh::ColorSelector::SourceType::Local, red, nullptr}, 2.0f},
                           {{PipeMesh::ColorSelector::SourceType::Local, blue, nullptr}, 4.0f}};
    const engine::Mesh& m = Generated();

    const std::vector<Line> slices = Slices(m);
    // The borders cut at 0.5 and 4 - 0.5 = 3.5, and the tints at 2 in the middle of the centre
    // piece, so three cuts make four slices.
    const std::vector<Line> expected = {{0, 0.5f}, {0.5f, 2}, {2, 3.5f}, {3.5f, 4}};
    ASSERT_EQ(slices.size(), expected.size());
    for (size_t i = 0; i < slices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(slices[i].start, expected[i].start, 1e-5f);
        EXPECT_NEAR(slices[i].end, expected[i].end, 1e-5f);
        EXPECT_EQ(m.colors()[4 * i], i < 2 ? red : blue);
    }
    // Four slices of four corners give 16 indices. The last being 15 shows that neighbouring
    // slices share no vertices, which lets them differ in tint and texture rows at the same
    // height.
    EXPECT_EQ(m.subMesh(0).indices.size(), 16u);
    EXPECT_EQ(m.subMesh(0).indices[15], 15u);
    EXPECT_EQ(m.subMesh(0).topology, engine::MeshTopology::Quads);
    // Corners a left, b left, b right, a right; the border's rows at the bottom slice.
    EXPECT_NEAR(m.vertices()[0].x, -1.0f, 1e-6f);
    EXPECT_NEAR(m.vertices()[3].x, 1.0f, 1e-6f);
    EXPECT_NEAR(m.uvs(0)[1].y / m.uvs(0)[1].z, 0.25f, 1e-5f);
}

TEST_F(PipeMeshTest, AConeTurnedOverShadesWithTheOppositeSlope) {
    pipe->shape = Points({{0, 1}, {2, 2}});
    // Taken as a number, not as a reference into the mesh, because the next call rebuilds it.
    const float upright = Shading(Generated(), 0);
    EXPECT_NEAR(upright, -0.1f, 1e-5f) << "(2 - 1) / 2, times 0.2, towards the light";
    // Turned by 180 degrees, the side facing the light sees the cone narrowing where it widened
    // before, so only the sign changes.
    part->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
    EXPECT_NEAR(Shading(Generated(), 0), 0.1f, 1e-5f);
    pipe->depthMultiplier = 0.5f;
    // The part is still turned, so this is the 0.1 from above times the multiplier of 0.5.
    EXPECT_NEAR(Shading(Generated(), 0), 0.05f, 1e-5f);
}

TEST_F(PipeMeshTest, SmoothShadingStartsEachSliceAtTheSlopeBelow) {
    // Slopes clamped to 0.8 then 0: shading -0.16 and 0.
    pipe->shape = Points({{0, 1}, {1, 2}, {2, 2}});
    mesh->smoothShading = true;
    const engine::Mesh& smooth = Generated();
    // The first slice has no slope below it and uses its own at both ends: the slope of 1 is held
    // to 0.8, and 0.8 x 0.2 gives 0.16.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(Shading(smooth, v), -0.16f, 1e-5f) << v;
    // Vertices 4 and 7 are the second slice's lower corners and take over the first slice's
    // shading; 5 and 6, the upper ones, have its own slope of 0. The shading thus runs on without
    // a step at the joint.
    EXPECT_NEAR(Shading(smooth, 4), -0.16f, 1e-5f);
    EXPECT_NEAR(Shading(smooth, 5), 0.0f, 1e-5f);
    EXPECT_NEAR(Shading(smooth, 6), 0.0f, 1e-5f);
    EXPECT_NEAR(Shading(smooth, 7), -0.16f, 1e-5f);
    mesh->smoothShading = false;
    // Without smoothing the lower corner uses its own slice's slope again, which is 0.
    EXPECT_NEAR(Shading(Generated(), 4), 0.0f, 1e-5f);
}

TEST_F(PipeMeshTest, CoversNarrowTheColourRectangleInTurn) {
    const Line2 unit({0, 0}, {1, 1});
    mesh->centerCover = true;
    EXPECT_NEAR(mesh->CoverRect(unit).start.x, 0.4f, 1e-6f);
    EXPECT_NEAR(mesh->CoverRect(unit).end.x, 0.6f, 1e-6f);
    mesh->leftCover = true;
    // The left cover comes first and leaves 0 to 0.05; the centre cover then takes 0.4 to 0.6 of
    // that strip, giving 0.02 to 0.03. The other order would give values of at least 0.4.
    EXPECT_NEAR(mesh->CoverRect(unit).start.x, 0.02f, 1e-6f);
    EXPECT_NEAR(mesh->CoverRect(unit).end.x, 0.03f, 1e-6f);
    // Both are switched off first, as the covers would otherwise add up with the right one.
    mesh->leftCover = mesh->centerCover = false;
    mesh->rightCover = true;
    EXPECT_NEAR(mesh->CoverRect(unit).start.x, 0.95f, 1e-6f);

    // On the mesh: the colour layer only, and not on a metal texture.
    const engine::Mesh& covered = Generated();
    EXPECT_NEAR(covered.uvs(0)[0].x / covered.uvs(0)[0].z, 0.95f, 1e-5f);
    EXPECT_NEAR(covered.uvs(1)[0].x / covered.uvs(1)[0].z, 0.0f, 1e-5f);
    PartTexture metal = OneImage(4, 4);
    // rightCover is still on, so the start at 0 comes from the metal flag alone.
    metal.metalTexture = true;
    mesh->textures.texture.colorTexture = Color(metal);
    EXPECT_NEAR(Generated().uvs(0)[0].x, 0.0f, 1e-5f);

    mesh->separatorRing = true;
    const engine::Mesh& ring = Generated();
    // Vertices 0 and 1 are the lower and upper left corners, so equal values mean the colour does
    // not change along the slice's height.
    EXPECT_NEAR(ring.uvs(0)[1].y / ring.uvs(0)[1].z, ring.uvs(0)[0].y / ring.uvs(0)[0].z, 1e-5f)
        << "one row of the colour layer";
}

TEST_F(PipeMeshTest, TrapezoidsCarryProjectiveWeightsUnlessTheTextureKeepsItsWidth) {
    pipe->shape = Points({{0, 2}, {2, 1}});
    const engine::Mesh& m = Generated();
    // Each corner's weight grows with the pipe's width there, which keeps the image from bending
    // along the diagonal where a quad's two triangles meet.
    EXPECT_GT(m.uvs(0)[0].z, m.uvs(0)[1].z) << "the wide end weighs more";
    for (int v = 0; v < 4; ++v) {
        const engine::Vector3 uv = m.uvs(0)[static_cast<size_t>(v)];
        const engine::Vector3 cut = m.uvs(3)[static_cast<size_t>(v)];
        EXPECT_NEAR(cut.z, uv.z, 1e-6f);
        // Vertices 0 and 3 are at the bottom, which is 2 wide, and 1 and 2 at the top, which is 1
        // wide: this set carries the width itself under the same weight.
        EXPECT_NEAR(cut.y / cut.z, v == 0 || v == 3 ? 2.0f : 1.0f, 1e-5f);
    }

    struct Case {
        float width;
        float leftU;  // u at the wide bottom's left corner
    };
    // An image 1 wide centred on the bottom's 2 runs from -0.5 to 1.5, so the left corner gets
    // -0.5. Widths of 0 and below cannot be divided by and fall back to the usual 0 at the left.
    for (const Case c : {Case{1.0f, -0.5f}, Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.width);
        PartTexture fixed = OneImage(4, 4);
        fixed.fixedWidth = true;
        fixed.fixedWidthValue = c.width;
        mesh->textures.texture.colorTexture = Color(fixed);
        const engine::Mesh& f = Generated();
        const engine::Vector3 uv = f.uvs(0)[0];
        EXPECT_NEAR(uv.x / uv.z, c.leftU, 1e-5f);
        if (c.width > 0.0f) {
            // An image of constant width needs no projective correction, so the weight is plain 1.
            EXPECT_FLOAT_EQ(uv.z, 1.0f);
        }
    }
}

TEST_F(PipeMeshTest, ListsWithoutAPiecePerSliceGiveAnEmptyMeshAndNoTintIsWhite) {
    struct Case {
        const char* name;
        void (*change)(PipeMesh&, testing::FixedPipe&);
        bool empty;
    };
    const Case cases[] = {
        {"a centre mode beyond the three",
         []([[maybe_unused]] PipeMesh& mesh, [[maybe_unused]] testing::FixedPipe& pipe) {
             PartTexture odd = OneImage(4, 4);
             // The value matches no known centre mode, so the colour layer lays no pieces for the
             // slices to use.
             odd.center.mode = static_cast<CenterMode>(3);
             mesh.textures.texture.colorTexture = Color(odd);
         },
         true},
        {"one point",
         []([[maybe_unused]] PipeMesh& mesh, [[maybe_unused]] testing::FixedPipe& pipe) {
             pipe.shape = Points({{0, 2}});
         },
         true},
        {"no shape texture",
         []([[maybe_unused]] PipeMesh& mesh, [[maybe_unused]] testing::FixedPipe& pipe) {
             mesh.textures.texture.shapeTexture = nullptr;
         },
         true},
        {"keys laying no stretch",
         []([[maybe_unused]] PipeMesh& mesh, [[maybe_unused]] testing::FixedPipe& pipe) {
             mesh.textures.textureMode = PipeMesh::KeyMode::Multiple;
             // A height of -4 counts from the top of a pipe 4 high and ends at 0, just like the
             // first key, so neither covers any stretch.
             mesh.textures.textures = {{mesh.textures.texture, 0.0f}, {mesh.textures.texture, -4.0f}};
         },
         true},
        {"no keys",
         []([[maybe_unused]] PipeMesh& mesh, [[maybe_unused]] testing::FixedPipe& pipe) {
             mesh.textures.textureMode = PipeMesh::KeyMode::Multiple;
         },
         true},
        {"multiple colours without keys",
         []([[maybe_unused]] PipeMesh& mesh, [[maybe_unused]] testing::FixedPipe& pipe) {
             mesh.colors.mode = PipeMesh::KeyMode::Multiple;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*mesh, *pipe);
        const engine::Mesh& m = Generated();
        EXPECT_EQ(m.vertexCount() == 0, c.empty);
        EXPECT_TRUE(m.subMesh(0).indices.empty() == c.empty);
        // The empty meshes have no tints to look at, so this loop tells something only for the
        // case of multiple colours without keys.
        for (const engine::Color& tint : m.colors()) EXPECT_EQ(tint, engine::Color::White());
        // Undoes what any of the cases changes, so the next one starts from the fixture's state
        // and its result has a single cause.
        pipe->shape = Cylinder(2, 4);
        mesh->textures.textureMode = PipeMesh::KeyMode::Single;
        mesh->textures.textures.clear();
        mesh->textures.texture = {Color(OneImage(4, 4)), Shape()};
        mesh->colors.mode = PipeMesh::KeyMode::Single;
    }
}

TEST_F(PipeMeshTest, MultipleKeysCountNegativeHeightsFromTheTop) {
    mesh->textures.textureMode = PipeMesh::KeyMode::Multiple;
    const TextureSelector other{Color(OneImage(8, 8)), mesh->textures.texture.shapeTexture};
    // The key at -1 ends at 4 - 1 = 3 and the other at 4. Both use the same shape texture, so only
    // the colour image can cause the second submesh.
    mesh->textures.textures = {{mesh->textures.texture, -1.0f}, {other, 4.0f}};
    const engine::Mesh& m = Generated();
    const std::vector<Line> slices = Slices(m);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_NEAR(slices[0].end, 3.0f, 1e-5f);
    EXPECT_EQ(m.subMeshCount(), 2) << "two colour images";
}

TEST_F(PipeMeshTest, AnUnknownWidthModeStopsTheRebuild) {
    mesh->textures.widthMode = static_cast<PipeMesh::WidthMode>(7);
    // Caught by hand, since the message with the mode's number is checked as well as the type.
    try {
        mesh->GenerateMesh();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Width mode is not supported: 7");
    }
    mesh->textures.widthMode = PipeMesh::WidthMode::Standard;
    // Widths of 1 and 3 give 2.5 here, neither their mean of 2 nor the wider 3.
    EXPECT_FLOAT_EQ(mesh->textures.GetIdealSize(Points({{0, 1}, {1, 3}})), 2.5f);
}

TEST_F(PipeMeshTest, InitialisedItFollowsItsShapeAndTheSameTextureAgainChangesNothing) {
    EnterBuildScene();
    mesh->GenerateMesh();
    // In the build scene a direct rebuild makes no mesh before Initialize() has run.
    EXPECT_FALSE(MeshOf(*mesh));
    // The pipe puts out its shape before the mesh is initialised, so the mesh finds one to build
    // from at once.
    pipe->Output();
    mesh->Initialize();
    const engine::Mesh* m = MeshOf(*mesh);
    ASSERT_TRUE(m);
    const auto version = m->version();
    pipe->shape = Cylinder(2, 6);
    // No call to GenerateMesh() follows: the output alone has to reach the mesh and refill it,
    // which the same pointer shows through a higher version.
    pipe->Output();
    EXPECT_GT(m->version(), version);
    EXPECT_NEAR(m->vertices()[1].y, 6.0f, 1e-5f);

    int events = 0;
    mesh->onSetColorTexture.AddOnChange(
        engine::Handler<>::Keyed(engine::HandlerKey(&events), [&events] { ++events; }));
    const auto before = m->version();
    // Setting the texture already in use must neither rebuild nor raise the event.
    mesh->SetColorTexture(mesh->textures.texture.colorTexture);
    EXPECT_EQ(m->version(), before);
    EXPECT_EQ(events, 0);
    // Color() makes a new asset, so this counts as a change: one rebuild and exactly one event.
    mesh->SetColorTexture(Color(OneImage(8, 8)));
    EXPECT_GT(m->version(), before);
    EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace Tavo
