/*
 * Checks GLDrawer's static calls, first with and without a live drawer, then through the draw
 * calls that reach a recording render device. In the frame tests a registered LineDrawer is called
 * back while the camera renders, and what it draws there is recorded without a renderer, which
 * tells it apart from the sprite's draw. Each frame test registers a drawer, runs Frame() and then
 * reads the recorded draws, so registration has to come before the frame.
 */
#include "src/builds/GLDrawer.h"

#include "src/builds/LineDrawer.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Tavo {
namespace {

// Counts its calls and runs a replaceable callback. The callback starts as an empty lambda rather
// than an empty std::function, because calling the latter throws.
class CallbackDrawer : public LineDrawer {
public:
    std::function<void()> draw = [] {};
    int draws = 0;
    void Draw() override {
        ++draws;
        draw();
    }
};

TEST(GLDrawer, RegistersInOrderRemovesTheFirstAndIgnoresCallsWithoutADrawer) {
    engine::HeadlessDriver driver;
    CallbackDrawer a, b;
    GLDrawer::Register(&a);  // no drawer yet: nothing to remember it
    EXPECT_EQ(GLDrawer::GetDepthMaterial(0.5f), nullptr);
    GLDrawer::DrawLine({0, 0, 0}, {1, 0, 0}, engine::Color::White(), 0.1f, 0.5f);  // no failure
    auto* drawer = engine::SceneObject::Create("Camera")->AddComponent<GLDrawer>();
    // The registration made before the drawer existed was not kept for later.
    EXPECT_TRUE(drawer->drawers.empty());
    GLDrawer::Register(&a);
    GLDrawer::Register(&b);
    GLDrawer::Register(&a);
    // The list is a, b, a at this point. Removing the first match leaves b, a, while removing the
    // last one would leave a, b.
    GLDrawer::Unregister(&a);
    EXPECT_EQ(drawer->drawers, (std::vector<LineDrawer*>{&b, &a}));
    GLDrawer::Unregister(&b);
    // The second removal finds no b and must leave the remaining entry alone.
    GLDrawer::Unregister(&b);
    EXPECT_EQ(drawer->drawers, (std::vector<LineDrawer*>{&a}));
    engine::DestroyImmediate(drawer->sceneObject());
    // With the drawer destroyed there is no list to search, so the call only has to return.
    GLDrawer::Unregister(&a);
}

// A drawer on a camera over the recording renderer, with one sprite in view.
class GLDrawerFrames : public ::testing::Test {
protected:
    GLDrawerFrames() {
        engine::Display::Reset();
        auto device = std::make_unique<engine::HeadlessRenderDevice>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards and the
        // tests read the recorded passes through this one.
        recorder = device.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(device));
        auto* object = engine::SceneObject::Create("Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        drawer = object->AddComponent<GLDrawer>();
        auto* sprite = engine::SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
        // The sprite gives the camera's pass a draw that has a renderer, so the tests can check
        // that immediate draws come after it.
        sprite->SetSprite(engine::Sprite::Create(engine::Texture::white()));
    }
    ~GLDrawerFrames() override {
        // Graphics goes first so that it is gone when the display is reset. Left to member
        // destruction, it would outlive this whole body.
        graphics.reset();
        engine::Display::Reset();
    }

    // The immediate draws of the camera's pass in the last frame.
    std::vector<engine::DrawCall> Immediate() const {
        // The draw calls are copied out, so the list itself does not depend on the recorder's next
        // Clear().
        std::vector<engine::DrawCall> out;
        for (const auto& pass : recorder->passes())
            if (pass.pass.camera == camera)
                for (const engine::DrawCall& d : pass.draws)
                    if (!d.renderer) out.push_back(d);
        return out;
    }
    void Frame() {
        // Clearing before the step leaves only the coming frame's passes to be read.
        recorder->Clear();
        driver.Step();
    }

    engine::HeadlessDriver driver;
    engine::HeadlessRenderDevice* recorder = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    engine::Camera* camera = nullptr;
    GLDrawer* drawer = nullptr;
};

TEST_F(GLDrawerFrames, DrawersRunAfterTheCamerasOwnDrawsOncePerRegistration) {
    CallbackDrawer twice;
    twice.draw = [] { GLDrawer::DrawLine({0, 0, 0}, {1, 1, 0}, engine::Color::White(), 0.1f, 0.5f); };
    GLDrawer::Register(&twice);
    GLDrawer::Register(&twice);
    Frame();
    EXPECT_EQ(twice.draws, 2);
    ASSERT_EQ(recorder->passes().size(), 1u);
    const auto& draws = recorder->passes()[0].draws;
    // One draw for the sprite and one line for each of the two registrations.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_NE(draws[0].renderer, nullptr) << "the scene first";
    EXPECT_EQ(draws[1].renderer, nullptr);
    EXPECT_EQ(draws[1].view, camera->worldToCameraMatrix()) << "with the camera's matrices";
    EXPECT_EQ(draws[1].projection, camera->projectionMatrix());

    // One of the two registrations goes, so the next frame adds a single call: 2 + 1 = 3. Once the
    // other is gone too, the count stays at 3.
    GLDrawer::Unregister(&twice);
    Frame();
    EXPECT_EQ(twice.draws, 3);
    EXPECT_EQ(Immediate().size(), 1u);
    GLDrawer::Unregister(&twice);
    Frame();
    EXPECT_EQ(twice.draws, 3);
    EXPECT_TRUE(Immediate().empty());

    // A disabled drawer is not called by its camera.
    GLDrawer::Register(&twice);
    // The registration stays in place, so an unchanged count comes from the disabled component
    // alone.
    drawer->SetEnabled(false);
    Frame();
    EXPECT_EQ(twice.draws, 3);
}

TEST_F(GLDrawerFrames, CirclesFillEveryCentreWithAQuadPerSegment) {
    CallbackDrawer circles;
    circles.draw = [] {
        const engine::Vector2 centres[] = {{0, 0}, {3, 1}};
        GLDrawer::DrawCircles(centres, 0.5f, 12, {1, 0, 0, 1}, 0.25f);
    };
    GLDrawer::Register(&circles);
    Frame();
    const auto draws = Immediate();
    ASSERT_EQ(draws.size(), 1u) << "one batch";
    const engine::Mesh& mesh = *draws[0].mesh;
    EXPECT_EQ(mesh.subMesh(0).topology, engine::MeshTopology::Quads);
    // Two centres with 12 segments each give 24 quads, and four indices per quad make 96.
    ASSERT_EQ(mesh.subMesh(0).indices.size(), 24u * 4u) << "24 quads";
    const auto& v = mesh.vertices();
    // The second centre's first quad: centre, the next offset, this offset, centre.
    const std::size_t at = 12 * 4;
    EXPECT_EQ(v[at], engine::Vector3(3, 1, 0));
    // The first segment ends at 360 / 12 = 30 degrees, so this corner is near (3.433, 1.25). The
    // corner after it is at angle 0, half a unit to the right of the centre. With the centre as
    // both first and last corner, each quad covers a triangle.
    EXPECT_NEAR(v[at + 1].x, 3 + 0.5f * std::cos(2 * 3.14159265f / 12), 1e-5f);
    EXPECT_NEAR(v[at + 1].y, 1 + 0.5f * std::sin(2 * 3.14159265f / 12), 1e-5f);
    EXPECT_EQ(v[at + 2], engine::Vector3(3.5f, 1, 0));
    EXPECT_EQ(v[at + 3], engine::Vector3(3, 1, 0));
    EXPECT_EQ(mesh.colors().front(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(draws[0].material->GetFloat("_Depth"), 0.25f);
}

TEST_F(GLDrawerFrames, ALineIsOneQuadAcrossItsWidthAndAZeroLengthOneIsHarmless) {
    CallbackDrawer lines;
    lines.draw = [] {
        GLDrawer::DrawLine({0, 0, 2}, {4, 0, 3}, engine::Color::White(), 0.2f, 0.5f);
        GLDrawer::DrawLine({1, 1, 0}, {1, 1, 0}, engine::Color::White(), 0.2f, 0.5f);
    };
    GLDrawer::Register(&lines);
    Frame();
    const auto draws = Immediate();
    ASSERT_EQ(draws.size(), 2u);
    const auto& line = draws[0].mesh->vertices();
    ASSERT_EQ(line.size(), 4u);
    // Divided by the full 3D length (the z step shortens the direction a little).
    const float half = 0.1f * 4.0f / std::sqrt(17.0f);
    // The step is (4, 0, 1) with length 4.1231, so half is 0.4 / 4.1231, about 0.097 instead of
    // 0.1. The corners run along the upper side and back along the lower one, and each keeps the z
    // of its own end.
    EXPECT_EQ(line[0], engine::Vector3(0, half, 2));
    EXPECT_EQ(line[1], engine::Vector3(4, half, 3));
    EXPECT_EQ(line[2], engine::Vector3(4, -half, 3));
    EXPECT_EQ(line[3], engine::Vector3(0, -half, 2));
    // Equal ends give no direction to offset along, so all four corners fall on the point. A
    // division by the zero length would show up here as NaN, which compares unequal.
    for (const engine::Vector3& corner : draws[1].mesh->vertices())
        EXPECT_EQ(corner, engine::Vector3(1, 1, 0));
}

TEST_F(GLDrawerFrames, OneMaterialPerExactDepthAndNaNTakesTheBase) {
    const auto a = GLDrawer::GetDepthMaterial(0.5f);
    const auto b = GLDrawer::GetDepthMaterial(0.5f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(drawer->DepthMaterialCount(), 1u);
    const auto c = GLDrawer::GetDepthMaterial(0.75f);
    EXPECT_NE(a, c);
    EXPECT_EQ(drawer->DepthMaterialCount(), 2u);
    EXPECT_EQ(c->GetFloat("_Depth"), 0.75f);
    // This is the next float above 0.5, so even the smallest tolerance in the lookup would return
    // the first material.
    EXPECT_NE(GLDrawer::GetDepthMaterial(0.50000006f), a) << "keyed by the exact value";
    // NaN is not equal to itself, so a lookup by value could not find it again. The base material
    // is returned instead.
    EXPECT_EQ(GLDrawer::GetDepthMaterial(std::nanf("")), drawer->material);
    // The overlay tests the parts' depth and leaves it alone.
    EXPECT_TRUE(a->shader()->depthTest());
    EXPECT_FALSE(a->shader()->depthWrite());
}

}  // namespace
}  // namespace Tavo
