/*
 * Checks that a skin choice travels from the loader's textures through a stored name to the part's
 * pipe meshes. The fixture publishes a hand-filled loader through Base::partsLoader and puts two
 * counting meshes and the skin module on one part. The options are the loader's textures that
 * carry the module's tag; SetTexture stores a name, and a change of that name paints the listed
 * meshes. Rebuild and event counts show whether work was done or skipped.
 */
#include "src/parts/rendering/SkinModule.h"

#include "src/app/Base.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/PipeMesh.h"
#include "tests/parts/rendering/TextureFixture.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

// Counts its rebuilds.
class CountingPipeMesh : public PipeMesh {
public:
    int generated = 0;
    // Does not call the base, so the count goes up and no mesh is built.
    void GenerateMesh() override { ++generated; }
};

class SkinModuleTest : public testing::TextureFixture {
protected:
    SkinModuleTest() {
        // Made on an inactive object so it reads no files: the test fills its dictionaries.
        SceneObject* holder = SceneObject::Create("Parts");
        holder->SetActive(false);
        loader = holder->AddComponent<PartsLoader>();
        Base::partsLoader = loader;
        for (const char* name : {"Cone_Red", "Tank_Blue", "Tank_Green", "Zebra"})
            loader->colorTextures[name] = Color(name == std::string("Cone_Red") ? "Cone" : "Tank");
        loader->shapeTextures["Smooth"] = Shape("Tank");
        loader->shapeTextures["Spiky"] = Shape("Cone");
        // Two tags make this texture an option for either of them. The loader holds it as const,
        // but Color created a non-const object, so casting const away to write to it is allowed.
        std::const_pointer_cast<ColorTexture>(loader->colorTextures["Zebra"])->tags = {"Cone", "Tank"};

        for (int i = 0; i < 2; ++i) {
            meshes[i] = part->sceneObject()->AddComponent<CountingPipeMesh>();
            meshes[i]->textures.texture = {own[i], ownShape};
            // Count is empty: its address only helps to form the handler's key, while the lambda
            // does the counting.
            meshes[i]->onSetColorTexture.AddOnChange(engine::Handler<>::Keyed(
                engine::HandlerKey(this, &SkinModuleTest::Count), [this] { ++events; }));
        }
        skin = part->sceneObject()->AddComponent<SkinModule>();
        skin->skinTag = "Tank";
        // The gap checks that a null entry is tolerated and that the saved defaults keep the same
        // indices as this list.
        skin->meshModules = {meshes[0], nullptr, meshes[1]};
    }
    // The pointer is global and would otherwise outlast this test's loader.
    ~SkinModuleTest() override { Base::partsLoader = nullptr; }

    void Count() {}

    static std::shared_ptr<const ColorTexture> Color(const std::string& tag) {
        auto asset = std::make_shared<ColorTexture>();
        asset->colorTex = OneImage(4, 4);
        asset->tags = {tag};
        return asset;
    }
    static std::shared_ptr<const ShapeTexture> Shape(const std::string& tag) {
        auto asset = std::make_shared<ShapeTexture>();
        asset->shapeTex = OneImage(4, 4);
        asset->tags = {tag};
        return asset;
    }
    // Options are compared by address, so this returns the texture inside the loader's asset, not
    // a copy.
    const PartTexture* First(const char* name) const {
        return &loader->colorTextures.at(name)->GetFirstTexture();
    }

    PartsLoader* loader = nullptr;
    std::shared_ptr<const ColorTexture> own[2] = {Color("None"), Color("None")};
    std::shared_ptr<const ShapeTexture> ownShape = Shape("None");
    CountingPipeMesh* meshes[2] = {};
    SkinModule* skin = nullptr;
    int events = 0;
};

TEST_F(SkinModuleTest, OnlyTheTagsTexturesAreOfferedInTheLoadersOrder) {
    EXPECT_EQ(skin->GetTextureOptions(SkinModule::kColorChannel),
              (std::vector<const PartTexture*>{First("Tank_Blue"), First("Tank_Green"), First("Zebra")}));
    EXPECT_EQ(skin->GetTextureOptions(SkinModule::kShapeChannel),
              (std::vector<const PartTexture*>{&loader->shapeTextures.at("Smooth")->GetFirstTexture()}));
    // 2 is neither channel, so it offers nothing. Disabling colour selection below empties the
    // colour list and leaves the shapes.
    EXPECT_TRUE(skin->GetTextureOptions(2).empty());
    skin->disableColorSelect = true;
    EXPECT_TRUE(skin->GetTextureOptions(SkinModule::kColorChannel).empty());
    EXPECT_EQ(skin->GetTextureOptions(SkinModule::kShapeChannel).size(), 1u);
}

TEST_F(SkinModuleTest, AChoiceIsStoredByNameAndPaintsEveryMesh) {
    skin->Initialize();
    EXPECT_EQ(skin->defaultColorTextures,
              (std::vector<std::shared_ptr<const ColorTexture>>{own[0], nullptr, own[1]}));
    EXPECT_EQ(skin->GetTexture(SkinModule::kColorChannel), &own[0]->GetFirstTexture());

    // Not among the options: nothing is written.
    skin->SetTexture(SkinModule::kColorChannel, First("Cone_Red"));
    EXPECT_FALSE(skin->colorTextureName.Value());
    EXPECT_EQ(meshes[0]->textures.texture.colorTexture, own[0]);

    skin->SetTexture(SkinModule::kColorChannel, First("Tank_Green"));
    EXPECT_EQ(skin->colorTextureName.Value(), "Tank_Green");
    for (CountingPipeMesh* mesh : meshes) {
        EXPECT_EQ(mesh->textures.texture.colorTexture, loader->colorTextures.at("Tank_Green"));
        // One rebuild per mesh in all means that Initialize, with no name stored, caused none. The
        // two events are one from each mesh.
        EXPECT_EQ(mesh->generated, 1);
    }
    EXPECT_EQ(events, 2);
    EXPECT_EQ(skin->GetTexture(SkinModule::kColorChannel), First("Tank_Green"));

    // The shown texture again: no rebuild, no event.
    skin->SetTexture(SkinModule::kColorChannel, First("Tank_Green"));
    // Writing the name directly, without SetTexture, must also leave the meshes alone when the
    // texture is already shown.
    skin->colorTextureName.SetValue(std::string("Tank_Green"));
    EXPECT_EQ(meshes[0]->generated, 1);
    EXPECT_EQ(events, 2);

    // A shape choice reshapes without the colour event.
    skin->SetTexture(SkinModule::kShapeChannel, &loader->shapeTextures.at("Smooth")->GetFirstTexture());
    EXPECT_EQ(meshes[1]->textures.texture.shapeTexture, loader->shapeTextures.at("Smooth"));
    EXPECT_EQ(meshes[1]->generated, 2);
    EXPECT_EQ(events, 2);
}

TEST_F(SkinModuleTest, AnUnknownNameShowsEachMeshsOwnTextureAndIsKept) {
    skin->colorTextureName.SetValue(std::string("Tank_Blue"));
    // Initialize has to save each mesh's own texture before it paints the stored Tank_Blue;
    // otherwise the fallback below would bring back Tank_Blue instead of own[0] and own[1].
    skin->Initialize();
    EXPECT_EQ(meshes[1]->textures.texture.colorTexture, loader->colorTextures.at("Tank_Blue"));
    skin->colorTextureName.SetValue(std::string("Removed_Pack_Paint"));
    EXPECT_EQ(meshes[0]->textures.texture.colorTexture, own[0]);
    EXPECT_EQ(meshes[1]->textures.texture.colorTexture, own[1]);
    EXPECT_EQ(skin->colorTextureName.Value(), "Removed_Pack_Paint");
}

TEST_F(SkinModuleTest, WithoutMeshesTheOptionsAreListedButNothingIsShownOrApplied) {
    skin->meshModules.clear();
    skin->Initialize();
    EXPECT_EQ(skin->GetTextureOptions(SkinModule::kColorChannel).size(), 3u);
    EXPECT_EQ(skin->GetTexture(SkinModule::kColorChannel), nullptr);
    EXPECT_EQ(skin->GetTexture(SkinModule::kShapeChannel), nullptr);
    skin->SetTexture(SkinModule::kColorChannel, First("Zebra"));
    EXPECT_EQ(skin->colorTextureName.Value(), "Zebra");
    // The meshes still sit on the part, but the module reaches them through meshModules, so an
    // empty list means no rebuild even though the name was stored.
    EXPECT_EQ(meshes[0]->generated, 0);
}

}  // namespace
}  // namespace Tavo
