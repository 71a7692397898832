/*
 * Checks how an ambient key reaches the screen: the tint arithmetic on its own, then a small scene
 * where SetAmbient passes one key and a limit to the grading material, the reentry materials, the
 * stars and the part shadows. The tests switch one surrounding condition at a time, because the
 * stars respond only in flight and the part shadows only with a sorting manager. No frame is
 * stepped, so results are expected as soon as a call returns.
 */
#include "src/parts/rendering/PostProcessing.h"

#include "src/world/CameraStarfield.h"
#include "tests/parts/modules/StandInFlightScene.h"
#include "tests/parts/rendering/MeshFixture.h"

#include "engine/core/Destroy.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TEST(PostProcessingTest, TheTintKeepsBrightnessAndABlackTintLeavesColoursAlone) {
    struct Case {
        float r, g, b;
        engine::Vector4 expected;
    };
    // The divisor is the tint's brightness, 0.3 r + 0.59 g + 0.11 b. For (0.5, 1, 0) that is 0.15
    // + 0.59 = 0.74. Equal channels cancel out, so (2, 2, 2) gives white, and a brightness of zero
    // or below gives white too instead of being divided by.
    const Case cases[] = {
        {1, 1, 1, {1, 1, 1, 1}},        {0, 0, 0, {1, 1, 1, 1}},
        {-1, 0, 0, {1, 1, 1, 1}},       {2, 2, 2, {1, 1, 1, 1}},
        {1, 0, 0, {1 / 0.3f, 0, 0, 1}}, {0.5f, 1, 0, {0.5f / 0.74f, 1 / 0.74f, 0, 1}},
    };
    for (const Case& c : cases) {
        const engine::Vector4 m = PostProcessing::Multiplier(c.r, c.g, c.b);
        SCOPED_TRACE(::testing::Message() << c.r << ", " << c.g << ", " << c.b);
        EXPECT_FLOAT_EQ(m.x, c.expected.x);
        EXPECT_FLOAT_EQ(m.y, c.expected.y);
        EXPECT_FLOAT_EQ(m.z, c.expected.z);
        EXPECT_FLOAT_EQ(m.w, 1.0f);
    }
}

class PostProcessingScene : public testing::MeshFixture {
protected:
    PostProcessingScene() {
        auto* cameraObject = engine::SceneObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        post = cameraObject->AddComponent<PostProcessing>();
        auto* field = engine::SceneObject::Create("Stars");
        for (int i = 0; i < 2; ++i)
            stars.push_back(engine::SceneObject::Create("Star", field->transform())
                                ->AddComponent<engine::SpriteRenderer>());
        post->stars = field->AddComponent<Cameras::CameraStarfield>();
        post->reentryMaterials = {engine::Material::Create(), engine::Material::Create()};
    }

    static PostProcessingModule::Key Key() {
        PostProcessingModule::Key key;
        key.hueShift = 20;
        key.saturation = 0.5f;
        key.contrast = 1.3f;
        key.red = 1;
        key.green = 1;
        key.blue = 1;
        // Lies between the limits 0.3 and 2 used by the star test, so that each of key and limit
        // is the smaller one once.
        key.starIntensity = 0.8f;
        key.shadowIntensity = 2;
        return key;
    }

    engine::Camera* camera = nullptr;
    PostProcessing* post = nullptr;
    std::vector<engine::SpriteRenderer*> stars;
};

TEST_F(PostProcessingScene, GradesItsCameraWhileEnabled) {
    ASSERT_TRUE(post->postProcessingMaterial);
    EXPECT_EQ(post->postProcessingMaterial->shader()->name(), "Kestrel/ColorGrading");
    // The effect is attached as soon as the component is added, and has to come off on disabling
    // or the camera would stay graded.
    EXPECT_EQ(camera->imageEffect(), post->postProcessingMaterial);
    post->SetEnabled(false);
    EXPECT_EQ(camera->imageEffect(), nullptr);
    post->SetEnabled(true);
    EXPECT_EQ(camera->imageEffect(), post->postProcessingMaterial);

    post->SetAmbient(Key(), 1);
    const engine::Material& grading = *post->postProcessingMaterial;
    EXPECT_FLOAT_EQ(grading.GetFloat("_Hue"), 20);
    EXPECT_FLOAT_EQ(grading.GetFloat("_Saturation"), 0.5f);
    EXPECT_FLOAT_EQ(grading.GetFloat("_Contrast"), 1.3f);
    EXPECT_EQ(grading.GetVector("_Multiplier"), engine::Vector4(1, 1, 1, 1));
    // One key gives the two kinds of material different hues: 20 for grading, -14 for reentry.
    for (const auto& material : post->reentryMaterials) EXPECT_FLOAT_EQ(material->GetFloat("_Hue"), -14);
}

TEST_F(PostProcessingScene, StarsFollowTheLimitInFlightOnlyWithTheirOwnMaterial) {
    const engine::Color sharedBefore = engine::Material::defaultMaterial()->color();
    post->SetAmbient(Key(), 0.3f);  // not in flight: untouched
    EXPECT_FALSE(post->starsMaterial);
    EXPECT_TRUE(post->stars->sceneObject()->activeSelf());

    auto* flight = engine::SceneObject::Create("Game")->AddComponent<testing::StandInFlightScene>();
    post->SetAmbient(Key(), 0.3f);
    // The first call in flight makes this material. Both stars get it, because fading the default
    // material would fade other sprites that use it.
    ASSERT_TRUE(post->starsMaterial);
    EXPECT_FLOAT_EQ(post->starsMaterial->color().a, 0.3f);
    EXPECT_TRUE(post->stars->sceneObject()->activeSelf());
    for (auto* star : stars) EXPECT_EQ(star->sharedMaterial(), post->starsMaterial);
    EXPECT_EQ(engine::Material::defaultMaterial()->color(), sharedBefore)
        << "other sprites keep their colour";

    post->SetAmbient(Key(), 0);
    EXPECT_FALSE(post->stars->sceneObject()->activeSelf());
    // Alpha is the smaller of key and limit: min(0.8, 0.3) = 0.3 earlier, min(0.8, 2) = 0.8 here.
    // The limit of 0 switched the field off, so this call must also switch it on again.
    post->SetAmbient(Key(), 2);
    EXPECT_FLOAT_EQ(post->starsMaterial->color().a, 0.8f);
    EXPECT_TRUE(post->stars->sceneObject()->activeSelf());
    engine::DestroyImmediate(flight->sceneObject());
}

TEST_F(PostProcessingScene, PartShadowsFollowTheKeyOnlyWithASortingManager) {
    post->SetAmbient(Key(), 1);
    EXPECT_FLOAT_EQ(loader->partMaterial->GetFloat("_Intensity"), 0) << "no manager: nothing";
    EXPECT_FLOAT_EQ(loader->partModelMaterialTexture->GetFloat("_AmbientLight"), 0);

    RenderSortingManager* sorting = Manager({"Default"});
    // Both copies exist before the key is applied, so materials already handed out have to be
    // updated. The bases must change as well, since later copies are taken from them.
    const auto cached = sorting->GetPartMaterial(3000);
    const auto model = sorting->GetPartModelMaterial(3001, true);
    post->SetAmbient(Key(), 1);
    for (const auto& material : {cached, model}) {
        EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 2.2f);
        EXPECT_FLOAT_EQ(material->GetFloat("_AmbientLight"), 0.25f);
    }
    EXPECT_FLOAT_EQ(loader->partMaterial->GetFloat("_Intensity"), 2.2f);
    EXPECT_FLOAT_EQ(loader->partModelMaterialTexture->GetFloat("_AmbientLight"), 0.25f);
    EXPECT_FLOAT_EQ(loader->partModelMaterialNormals->GetFloat("_AmbientLight"), 0.25f);
}

}  // namespace
}  // namespace Tavo
